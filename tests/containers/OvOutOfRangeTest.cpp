// SPDX-License-Identifier: MIT
// The scratch element that a broken precondition hands out (a cursor out, an
// invalid index) is a fresh T() on every call and is never shared between
// threads, so threads that each use only their own sequences do not race.

#include "OvContainers.h"

#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

/// Writes a long text into every scratch element it is handed, from one thread.
template <class Seq>
int ScribbleOnScratch(int rounds) {
    Seq s;
    s.Append("kept");
    int fresh = 0;
    for (int i = 0; i < rounds; ++i) {
        s.MoveTo(-1);
        std::string& cur = s.GetCurData();
        fresh += cur.empty() ? 1 : 0;
        cur.assign(200, char('a' + i % 26)); // heap storage, reallocated on every round
        const std::string& at = s.GetAt(-5);
        fresh += at.empty() ? 1 : 0;
        s[-1] += "tail";
    }
    return s.GetAt(0) == "kept" && s.GetLength() == 1 ? fresh : -1;
}

template <class Seq>
void RunThreads() {
    constexpr int kThreads = 4;
    constexpr int kRounds = 20000;
    std::atomic<int> fresh{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&fresh] { fresh += ScribbleOnScratch<Seq>(kRounds); });
    for (std::thread& t : threads)
        t.join();
    // Every scratch element a thread was handed was empty: no other thread wrote into it.
    EXPECT_EQ(fresh.load(), kThreads * kRounds * 2);
}

TEST(OutOfRange, ScratchElementIsFreshAndPerThread) {
    RunThreads<OvDynArray<std::string>>();
    RunThreads<OvList<std::string>>();
    RunThreads<OvDList<std::string>>();
}

} // namespace
