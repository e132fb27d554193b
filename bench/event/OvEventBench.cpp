// SPDX-License-Identifier: MIT
// Sending an event to the registered reactors against the same deliveries
// made by hand: the name copied into a std::u16string, then one virtual call
// per reactor.

#include "OvEvent.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kReactors = 64;
// Longer than the short-string buffer, so that both sides allocate the copy.
constexpr const char16_t* kName = u"Document.SelectionChanged";

class Counter : public OvEventReactor {
public:
    void OnEvent(const char16_t* name, void*) override { m_nCalls += name[0] != 0; }
    std::int64_t m_nCalls = 0;
};

void SendEvent_ov(benchmark::State& state) {
    std::vector<Counter> reactors(kReactors);
    for (Counter& r : reactors)
        OvRegisterReactor(&r);
    for (auto _ : state)
        OvSendEvent(kName, nullptr, 1);
    for (Counter& r : reactors)
        OvUnRegisterReactor(&r);
    benchmark::DoNotOptimize(reactors[0].m_nCalls);
    state.SetItemsProcessed(state.iterations() * kReactors);
}
BENCHMARK(SendEvent_ov)->Name("SendEvent/ov");

void SendEvent_std(benchmark::State& state) {
    std::vector<Counter> reactors(kReactors);
    std::vector<OvEventReactor*> registry;
    for (Counter& r : reactors)
        registry.push_back(&r);
    benchmark::DoNotOptimize(registry.data());
    for (auto _ : state) {
        const std::u16string name(kName);
        for (OvEventReactor* r : registry)
            if (r->GetFilter() == 0 || (r->GetFilter() & 1u) != 0)
                r->OnEvent(name.c_str(), nullptr);
    }
    benchmark::DoNotOptimize(reactors[0].m_nCalls);
    state.SetItemsProcessed(state.iterations() * kReactors);
}
BENCHMARK(SendEvent_std)->Name("SendEvent/std");

} // namespace
