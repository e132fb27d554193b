// SPDX-License-Identifier: MIT
// The sequence containers and queues against the standard containers.

#include "OvBenchSupport.h"
#include "OvContainers.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <list>
#include <queue>
#include <vector>

namespace {

using ov_bench::kMillion;

// --- OvDynArray: appending into reserved room ---------------------------------

void DynArrayAppend_ov(benchmark::State& state) {
    // The array is created, sized, filled and destroyed inside the timed loop, so each iteration
    // also pays for the construction, the reservation and the release.
    for (auto _ : state) {
        OvDynArray<std::int32_t> a;
        a.SetSpaceSize(kMillion);
        for (std::int32_t i = 0; i < kMillion; ++i)
            a.Append(i);
        benchmark::DoNotOptimize(a.GetLast());
    }
    state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(DynArrayAppend_ov)->Name("DynArrayAppend/ov");

void DynArrayAppend_std(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::int32_t> v;
        // Plays the part of SetSpaceSize on the other side: with the room reserved, no push_back
        // has to reallocate.
        v.reserve(kMillion);
        for (std::int32_t i = 0; i < kMillion; ++i)
            v.push_back(i);
        benchmark::DoNotOptimize(v.data() + v.size() - 1);
    }
    state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(DynArrayAppend_std)->Name("DynArrayAppend/std");

// --- OvDynArray: a cursor walk over a local array -----------------------------

void DynArrayWalk_ov(benchmark::State& state) {
    OvDynArray<std::int32_t> a;
    a.SetSpaceSize(kMillion);
    for (std::int32_t i = 0; i < kMillion; ++i)
        a.Append(i * 7);
    for (auto _ : state) {
        // Needs 64 bits: a single element stays below 7,000,000, but together they make 7 *
        // 499,999,500,000 = 3,499,996,500,000, far beyond an int32.
        std::int64_t sum = 0;
        // The cursor belongs to the array, not to the loop. A pass ends with it out of range, so
        // MoveToFirst has to bring it back before the next pass can see any element.
        for (a.MoveToFirst(); !a.IsOut(); a.MoveToNext())
            sum += a.GetCurData();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(DynArrayWalk_ov)->Name("DynArrayWalk/ov");

void DynArrayWalk_std(benchmark::State& state) {
    std::vector<std::int32_t> v;
    v.reserve(kMillion);
    for (std::int32_t i = 0; i < kMillion; ++i)
        v.push_back(i * 7);
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (std::int32_t x : v)
            sum += x;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(DynArrayWalk_std)->Name("DynArrayWalk/std");

// --- OvDList: a read-only walk with element pointers ---------------------------

constexpr std::int32_t kWalkLength = 100000;

void DListWalk_ov(benchmark::State& state) {
    OvDList<std::int32_t> l;
    for (std::int32_t i = 0; i < kWalkLength; ++i)
        l.Append(i * 7);
    for (auto _ : state) {
        std::int64_t sum = 0;
        // GetNext takes the element pointer itself and the walk ends on null, so the loop uses
        // neither the list's cursor nor an iterator.
        for (const std::int32_t* p = l.GetFirst(); p; p = l.GetNext(p))
            sum += *p;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kWalkLength);
}
BENCHMARK(DListWalk_ov)->Name("DListWalk/ov");

// The same walk through the iterators, which step along the nodes.
void DListIterate_ov(benchmark::State& state) {
    // The contents equal those of DListWalk_ov, so the two differ only in how they step;
    // DListWalk_std is the counterpart of both.
    OvDList<std::int32_t> l;
    for (std::int32_t i = 0; i < kWalkLength; ++i)
        l.Append(i * 7);
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (std::int32_t x : l)
            sum += x;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kWalkLength);
}
BENCHMARK(DListIterate_ov)->Name("DListIterate/ov");

void DListWalk_std(benchmark::State& state) {
    std::list<std::int32_t> l;
    for (std::int32_t i = 0; i < kWalkLength; ++i)
        l.push_back(i * 7);
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (std::int32_t x : l)
            sum += x;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kWalkLength);
}
BENCHMARK(DListWalk_std)->Name("DListWalk/std");

// --- OvList as a queue: append at the tail, delete at the head ----------------

void ListQueueUse_ov(benchmark::State& state) {
    // The list is filled and drained within one iteration, so the time covers creating and
    // releasing the elements as well as reading them.
    for (auto _ : state) {
        OvList<std::int32_t> l;
        for (std::int32_t i = 0; i < kMillion; ++i)
            l.Append(i);
        std::int64_t sum = 0;
        while (!l.IsEmpty()) {
            // The value is added before DelHead, because GetFirst points at the very element that
            // DelHead removes.
            sum += *l.GetFirst();
            l.DelHead();
        }
        benchmark::DoNotOptimize(sum);
    }
    // One item here is an element's whole life: its append, its read and its deletion.
    state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(ListQueueUse_ov)->Name("ListQueueUse/ov")->Unit(benchmark::kMillisecond);

void ListQueueUse_std(benchmark::State& state) {
    for (auto _ : state) {
        std::list<std::int32_t> l;
        for (std::int32_t i = 0; i < kMillion; ++i)
            l.push_back(i);
        std::int64_t sum = 0;
        while (!l.empty()) {
            sum += l.front();
            l.pop_front();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(ListQueueUse_std)->Name("ListQueueUse/std")->Unit(benchmark::kMillisecond);

// --- OvListQuene: push everything, then pop everything -------------------------

void ListQuenePushPop_ov(benchmark::State& state) {
    for (auto _ : state) {
        OvListQuene<std::int32_t> q;
        for (std::int32_t i = 0; i < kMillion; ++i)
            q.Push(i);
        std::int64_t sum = 0;
        // Pop reports through its result whether it delivered a value, so it is both the loop
        // condition and the read. v starts uninitialised and is read only after a Pop that
        // succeeded.
        for (std::int32_t v; q.Pop(v);)
            sum += v;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(ListQuenePushPop_ov)->Name("ListQuenePushPop/ov")->Unit(benchmark::kMillisecond);

void ListQuenePushPop_std(benchmark::State& state) {
    for (auto _ : state) {
        // std::queue would sit on a deque by default; naming std::list makes this side node-based
        // too, with elements linked one by one.
        std::queue<std::int32_t, std::list<std::int32_t>> q;
        for (std::int32_t i = 0; i < kMillion; ++i)
            q.push(i);
        std::int64_t sum = 0;
        while (!q.empty()) {
            sum += q.front();
            q.pop();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(ListQuenePushPop_std)->Name("ListQuenePushPop/std")->Unit(benchmark::kMillisecond);

// --- OvDList: deleting and inserting in the middle is constant ----------------
//
// The same 1000 delete/insert pairs at the middle of a list of 1k and of 1M
// elements: the time per pair must not depend on the length.

constexpr std::int32_t kEditsPerIteration = 1000;

// Runs once for each registered length. Building the list and moving to its middle happen before
// the timed loop, so only the edits are measured.
void DListMiddleEdit(benchmark::State& state) {
    const auto length = static_cast<std::int32_t>(state.range(0));
    OvDList<std::int32_t> l;
    for (std::int32_t i = 0; i < length; ++i)
        l.Append(i);
    // Position 500 for the short list and 500,000 for the long one. The cursor is placed only
    // once; the edits themselves must keep it there.
    l.MoveTo(length / 2);
    for (auto _ : state) {
        // Each pair removes one element and inserts one, so the length is the same after every
        // round. MoveToNext is part of the balance: without it the cursor would not return to the
        // place where the next pair has to work.
        for (std::int32_t k = 0; k < kEditsPerIteration; ++k) {
            l.DelCur();
            l.InsertCur(k);
            l.MoveToNext(); // back to the middle
        }
        benchmark::DoNotOptimize(l.GetCurPos());
    }
    // Counts pairs, not elements, so the rates of the two lengths can be compared directly.
    state.SetItemsProcessed(state.iterations() * kEditsPerIteration);
}
BENCHMARK(DListMiddleEdit)->Name("DListMiddleEdit/ov")->Arg(1000)->Arg(kMillion);

} // namespace
