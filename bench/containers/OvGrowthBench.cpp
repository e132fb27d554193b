// SPDX-License-Identifier: MIT
// Growing without sizing first, the stable sort for users, and the hot
// paths of lists and strings, against their standard counterparts.

#include "OvBenchSupport.h"
#include "OvGrowthWork.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace {

using ov_bench::kMillion;

// --- growing from nothing (the same works run in fresh processes too) ----------

[[maybe_unused]] const bool kRegistered = [] {
    // Runs during static initialisation, so the works are registered before main starts the
    // benchmarks. The lambda captures a copy of w.run rather than a reference to w, because it is
    // called long after this loop has ended.
    for (const ov_bench::GrowthWork& w : ov_bench::GrowthWorks())
        benchmark::RegisterBenchmark(w.name, [run = w.run](benchmark::State& state) {
            for (auto _ : state)
                benchmark::DoNotOptimize(run());
        })->Unit(benchmark::kMicrosecond);
    // The value carries no meaning; it only gives the constant an initialiser whose side effect is
    // the registration.
    return true;
}();

// --- the stable sort: 100k ints and 100k labels ---------------------------------

constexpr std::int32_t kSorted = 100000;

// The seed is fixed, so the separate calls made by the two sides start from the same generator
// state. Drawing 100,000 keys from a range of that size leaves repeated keys, which is where a
// stable sort has ties to keep in order.
std::vector<std::int32_t> SortInts() {
    ov_bench::Lcg rng(5);
    std::vector<std::int32_t> v(kSorted);
    for (std::int32_t& x : v)
        x = std::int32_t(rng.Below(kSorted));
    return v;
}

/// 100k labels such as "Item123", with many repeated.
std::vector<const char*> SortLabels() {
    // The strings must be static because the function returns pointers into them. They are built
    // once and not changed afterwards, so the pointers stay valid for every caller.
    static const std::vector<std::string> labels = [] {
        static const char* const kPrefix[] = {"Item", "Part", "Node", "Edge"};
        ov_bench::Lcg rng(23);
        std::vector<std::string> v;
        v.reserve(kSorted);
        for (std::int32_t i = 0; i < kSorted; ++i)
            v.push_back(kPrefix[rng.Below(4)] + std::to_string(rng.Below(50000)));
        return v;
    }();
    // Each call makes a new vector of pointers, but they all refer to the same strings; a caller
    // may reorder its own vector freely.
    std::vector<const char*> out;
    for (const std::string& s : labels)
        out.push_back(s.c_str());
    return out;
}

/// Sorts a fresh copy of input in every iteration with the array's StableSort(how).
template <class T, class How>
void ArraySortRun(benchmark::State& state, const std::vector<T>& input, How how) {
    // T may be a plain value, a pointer or a string, and how is whatever StableSort accepts for
    // it: the callers pass true or a three-way comparison function.
    const auto n = std::int32_t(input.size());
    OvDynArray<T> a(n);
    // The length has to be n before the copy below: std::copy overwrites existing elements and
    // does not append.
    a.SetLength(n, false);
    for (auto _ : state) {
        // Without the refill, every iteration after the first would sort data that is already in
        // order. The clock is stopped so that the copying does not count as sorting.
        state.PauseTiming();
        std::copy(input.begin(), input.end(), a.begin());
        state.ResumeTiming();
        a.StableSort(how);
        benchmark::DoNotOptimize(a.begin());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

/// The same with std::stable_sort on a vector and less.
template <class T, class Less>
void VectorSortRun(benchmark::State& state, const std::vector<T>& input, Less less) {
    // Sized at once for the same reason as the array: the copy in the loop needs existing elements
    // to overwrite.
    std::vector<T> v(input.size());
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(input.begin(), input.end(), v.begin());
        state.ResumeTiming();
        std::stable_sort(v.begin(), v.end(), less);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(input.size()));
}

// Takes its arguments as references to the element type, here const char*, and passes on the
// three-way result: negative when a comes first, 0 for equal labels.
int LabelOrder(const char* const& a, const char* const& b) { return CompareLabelA(a, b); }

void StableSortInts_ov(benchmark::State& state) { ArraySortRun(state, SortInts(), true); }
BENCHMARK(StableSortInts_ov)->Name("StableSortInts/ov")->Unit(benchmark::kMicrosecond);

void StableSortInts_std(benchmark::State& state) {
    VectorSortRun(state, SortInts(), std::less<std::int32_t>());
}
BENCHMARK(StableSortInts_std)->Name("StableSortInts/std")->Unit(benchmark::kMicrosecond);

void StableSortLabels_ov(benchmark::State& state) { ArraySortRun(state, SortLabels(), LabelOrder); }
BENCHMARK(StableSortLabels_ov)->Name("StableSortLabels/ov")->Unit(benchmark::kMillisecond);

void StableSortLabels_std(benchmark::State& state) {
    // std::stable_sort wants a strict less-than, so the three-way result is compared with 0. Equal
    // labels give 0 and hence false in both directions, which marks them as ties.
    VectorSortRun(state, SortLabels(),
                  [](const char* x, const char* y) { return CompareLabelA(x, y) < 0; });
}
BENCHMARK(StableSortLabels_std)->Name("StableSortLabels/std")->Unit(benchmark::kMillisecond);

// The same labels as strings, whose copies may throw (sorted through a table of
// indices), and 100k owned objects by a comparison of the objects (pointers merged
// in place).

int StringLabelOrder(const OvStringA& a, const OvStringA& b) { return CompareLabelA(a, b); }

// The strings are built before the timed loop, and the copies that refill the array are made while
// the clock is stopped. Copies made by the sort itself are measured.
void StableSortStrings_ov(benchmark::State& state) {
    std::vector<OvStringA> input;
    for (const char* label : SortLabels())
        input.emplace_back(label);
    ArraySortRun(state, input, StringLabelOrder);
}
BENCHMARK(StableSortStrings_ov)->Name("StableSortStrings/ov")->Unit(benchmark::kMillisecond);

// Compares instead of subtracting, so keys far apart cannot overflow: 3 against 7 gives -1, 7
// against 3 gives 1, and equal values give 0.
int ItemOrder(const ov_bench::Item& a, const ov_bench::Item& b) {
    return a.value < b.value ? -1 : b.value < a.value ? 1 : 0;
}

void StableSortOwned_ov(benchmark::State& state) {
    const std::vector<std::int32_t> keys = SortInts();
    const auto n = std::int32_t(keys.size());
    OvDynPArray<ov_bench::Item> a;
    for (std::int32_t k : keys)
        a.Append(new ov_bench::Item(k));
    // Remembers the unsorted order as plain pointers. The objects still belong to the array, so
    // this vector must not delete them.
    const std::vector<ov_bench::Item*> input(a.begin(), a.end());
    for (auto _ : state) {
        state.PauseTiming();
        // Puts the pointers back in their first order without creating or deleting an object.
        // Sorting only rearranges them, so after the copy the array again holds each object
        // exactly once and its ownership is intact.
        std::copy(input.begin(), input.end(), a.begin());
        state.ResumeTiming();
        a.StableSort(ItemOrder);
        benchmark::DoNotOptimize(a.begin());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(StableSortOwned_ov)->Name("StableSortOwned/ov")->Unit(benchmark::kMicrosecond);

// --- owning list: append 100k objects, then destroy the list --------------------

constexpr std::int32_t kOwnedList = 100000;

// The list goes out of scope at the end of each iteration, so the time includes creating the
// objects, linking them and destroying them all.
void OwningListLife_ov(benchmark::State& state) {
    for (auto _ : state) {
        OvPDList<ov_bench::Item> l;
        for (std::int32_t i = 0; i < kOwnedList; ++i)
            l.Append(new ov_bench::Item(i));
        benchmark::DoNotOptimize(l.GetLast());
    }
    state.SetItemsProcessed(state.iterations() * kOwnedList);
}
BENCHMARK(OwningListLife_ov)->Name("OwningListLife/ov")->Unit(benchmark::kMicrosecond);

// unique_ptr gives this list the same duty of deleting its objects, so its destruction inside the
// loop is comparable work.
void OwningListLife_std(benchmark::State& state) {
    for (auto _ : state) {
        std::list<std::unique_ptr<ov_bench::Item>> l;
        for (std::int32_t i = 0; i < kOwnedList; ++i)
            l.push_back(std::make_unique<ov_bench::Item>(i));
        benchmark::DoNotOptimize(&l.back());
    }
    state.SetItemsProcessed(state.iterations() * kOwnedList);
}
BENCHMARK(OwningListLife_std)->Name("OwningListLife/std")->Unit(benchmark::kMicrosecond);

// --- range-for over a list of 1M ---------------------------------------------------

void DListRangeFor_ov(benchmark::State& state) {
    OvDList<std::int32_t> l;
    for (std::int32_t i = 0; i < kMillion; ++i)
        l.Append(i * 3);
    for (auto _ : state) {
        // The values add up to 3 * 499,999,500,000 = 1,499,998,500,000, so the sum must be 64 bits
        // wide.
        std::int64_t sum = 0;
        for (std::int32_t x : l)
            sum += x;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(DListRangeFor_ov)->Name("DListRangeFor/ov")->Unit(benchmark::kMicrosecond);

void DListRangeFor_std(benchmark::State& state) {
    std::list<std::int32_t> l;
    for (std::int32_t i = 0; i < kMillion; ++i)
        l.push_back(i * 3);
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (std::int32_t x : l)
            sum += x;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(DListRangeFor_std)->Name("DListRangeFor/std")->Unit(benchmark::kMicrosecond);

// --- 1M single characters into a string sized first --------------------------------

void StringCharsSized_ov(benchmark::State& state) {
    // One iteration is a complete run of the work, whose result is handed to DoNotOptimize so that
    // the call is not discarded.
    for (auto _ : state)
        benchmark::DoNotOptimize(ov_bench::SizedCharsOv());
    // The count comes from the same namespace as the work, not from kMillion, so the rate follows
    // if kChars changes.
    state.SetItemsProcessed(state.iterations() * ov_bench::kChars);
}
BENCHMARK(StringCharsSized_ov)->Name("StringCharsSized/ov")->Unit(benchmark::kMicrosecond);

void StringCharsSized_std(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ov_bench::SizedCharsStd());
    state.SetItemsProcessed(state.iterations() * ov_bench::kChars);
}
BENCHMARK(StringCharsSized_std)->Name("StringCharsSized/std")->Unit(benchmark::kMicrosecond);

} // namespace
