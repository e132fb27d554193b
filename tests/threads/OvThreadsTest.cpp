// SPDX-License-Identifier: MIT
// OvThreadsTest.cpp - many threads, each with only its own objects, share
// nothing through the library: containers (with reads past the end, which
// reach the out-of-range element), strings converted on a different code
// page in every thread, both streams, bit arrays and graphs whose arcs are
// ordered around the node being filed (s_pStartNode). Every thread computes
// results that it checks against what one thread alone computes; the
// ThreadSanitizer build (preset tsan) also reports any data race.

#include "OvBits.h"
#include "OvContainers.h"
#include "OvGraph.h"
#include "OvGraphTestTypes.h"
#include "OvStream.h"
#include "OvText.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

std::atomic<int> g_failures{0};

#define CHECK(cond)                                                                                \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond);          \
            ++g_failures;                                                                          \
        }                                                                                          \
    } while (0)

void Containers(int seed) {
    OvDynArray<std::string> names;
    OvDList<std::string> list;
    for (int i = 0; i < 200; ++i) {
        const std::string s = "item " + std::to_string((i * 37 + seed) % 200);
        names.Append(s);
        list.Append(s);
    }
    names.Sort(true);
    list.Sort(true);
    CHECK(names.GetLength() == 200 && list.GetLength() == 200);
    for (std::int32_t i = 1; i < names.GetLength(); ++i)
        CHECK(names.GetAt(i - 1) <= names.GetAt(i));
    CHECK(names.BFind(std::string("item 7")) >= 0);
    // Past the end: the out-of-range element, empty on every read, written freely.
    names.MoveTo(-1);
    list.MoveTo(-1);
    for (int k = 0; k < 50; ++k) {
        std::string& a = names.GetCurData();
        CHECK(a.empty());
        a.assign(64, char('a' + seed % 26)); // long enough to live on the heap
        std::string& b = list.GetCurData();
        CHECK(b.empty());
        b.assign(64, char('A' + seed % 26));
    }
    OvPDList<std::string> owned;
    for (int i = 0; i < 50; ++i)
        owned.Append(new std::string(std::to_string(i)));
    owned.DelHead();
    CHECK(owned.GetLength() == 49 && owned.GetPData(0) == "1");
}

struct PageText {
    int codePage;
    const char16_t* text; // representable on the page
};

void Strings(int seed) {
    static const PageText kPages[] = {
        {1252, u"caf\u00e9 na\u00efve"},
        {932, u"\u3042\u3044\u3046 abc"},
        {65001, u"\u7b2c10\u7ae0 \U0001F600"},
        {949, u"\ud55c\uae00 42"},
        {936, u"\u4e2d\u6587 9"},
        {1251, u"\u041f\u0440\u0438\u0432\u0435\u0442"},
    };
    const PageText& page = kPages[seed % 6];
    CHECK(OvSetThreadCodePage(page.codePage));
    for (int k = 0; k < 100; ++k) {
        CHECK(OvGetThreadCodePage() == static_cast<unsigned>(page.codePage));
        const OvStringW wide(page.text);
        const OvStringA narrow(wide);
        const OvStringW back(narrow);
        CHECK(back == wide);
        OvStringA number;
        number.Format("%d-%s", seed * 1000 + k, "x");
        CHECK(number == (std::to_string(seed * 1000 + k) + "-x").c_str());
        OvStringW w;
        w.Format(u"%d", k);
        CHECK(w == OvStringW(std::to_string(k).c_str()));
    }
}

template <class S>
void StreamRoundTrip(S& s, int seed) {
    for (std::int32_t i = 0; i < 500; ++i)
        s << std::int32_t(i * seed) << double(i) / 4 << char(i) << std::int16_t(-i);
    s.MoveToFirst();
    for (std::int32_t i = 0; i < 500; ++i) {
        std::int32_t a = 0;
        double d = 0;
        char c = 0;
        std::int16_t h = 0;
        s >> a >> d >> c >> h;
        CHECK(a == i * seed && d == double(i) / 4 && c == char(i) && h == std::int16_t(-i));
    }
}

void Streams(int seed) {
    OvDynArrayStream plain(16, 64);
    StreamRoundTrip(plain, seed);
    OvDynArrayStreamEx blocks(100);
    StreamRoundTrip(blocks, seed);
    const OvDynArrayStream copy(plain);
    CHECK(copy.GetLength() == plain.GetLength());
}

void Bits(int seed) {
    OvBitArray bits(1000, 2);
    for (std::int32_t i = 0; i < 1000; ++i)
        bits.SetValue(i, char((i + seed) % 4));
    for (std::int32_t i = 0; i < 1000; ++i)
        CHECK(bits.GetValue(i) == (i + seed) % 4);
    OvBit2dArray grid(40, 50, 4);
    grid.ResetAll(); // SetValue ORs into a cell
    for (std::int32_t r = 0; r < 40; ++r)
        for (std::int32_t c = 0; c < 50; ++c)
            grid.SetValue(r, c, char((r * c + seed) % 16));
    for (std::int32_t r = 0; r < 40; ++r)
        for (std::int32_t c = 0; c < 50; ++c)
            CHECK(grid(r, c) == (r * c + seed) % 16);
}

// A grid of n x n squares, each split by a diagonal: 2 n^2 triangular faces.
// Every arc is ordered around s_pStartNode while it is filed, so the faces
// come out right only if this thread's filing sees its own start node.
void Graphs(int seed) {
    const int n = 4 + seed % 3;
    OvGraph g;
    auto segment = [&g](int x0, int y0, int x1, int y1) { g.Create(new AngleArc(x0, y0, x1, y1)); };
    for (int x = 0; x <= n; ++x)
        for (int y = 0; y <= n; ++y) {
            if (x < n)
                segment(x, y, x + 1, y);
            if (y < n)
                segment(x, y, x, y + 1);
            if (x < n && y < n)
                segment(x, y, x + 1, y + 1);
        }
    CHECK(g.GetNodeNum() == (n + 1) * (n + 1));
    CHECK(g.GetArcNum() == 3 * n * n + 2 * n);
    // Walking both sides of every arc finds every inner face three times and the
    // outer face once per boundary arc.
    int triangles = 0, outer = 0;
    for (std::int32_t i = 0; i < g.GetArcNum(); ++i)
        for (int side = 0; side < 2; ++side) {
            OvGraphPath* path = g(i)->FindMesh(side);
            if (path->GetLength() == 3)
                ++triangles;
            else if (path->GetLength() == 4 * n)
                ++outer;
            delete path;
        }
    CHECK(triangles == 3 * 2 * n * n);
    CHECK(outer == 4 * n);
}

} // namespace

// ov_test_threads [threads], 8 by default.
#if defined(_WIN32) && !defined(OV_STATIC)
constexpr bool kGraphsPerThread = false;
#else
constexpr bool kGraphsPerThread = true;
#endif

int main(int argc, char** argv) {
    const int kThreads = argc > 1 ? std::atoi(argv[1]) : 8;
    const int kRounds = 6;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int round = 0; round < kRounds; ++round) {
                const int seed = t * kRounds + round + 1;
                Containers(seed);
                Strings(t);
                Streams(seed);
                Bits(seed);
                // A Windows DLL cannot export thread-local data: its graphs share
                // one start node per process and are built one thread at a time.
                if (kGraphsPerThread)
                    Graphs(seed);
            }
        });
    for (std::thread& th : threads)
        th.join();
    std::printf("%d threads x %d rounds: %d failed checks\n", kThreads, kRounds, g_failures.load());
    return g_failures == 0 ? 0 : 1;
}
