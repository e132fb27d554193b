// SPDX-License-Identifier: MIT
// OvFuzzGa.cpp - fuzzing of the genetic algorithm with random populations and
// hooks.
//
// The input fills a population with individuals of random genes, sets its
// maximum and mutation ratio, and evolves it; the population's IsContinue and
// Step, and the individuals' New while a crossover makes its children, run a
// script from the input that stops a stage, deletes individuals (through the
// list, or taken off and deleted by the caller; the crossover's own parents
// among them), empties the population, appends newcomers and calls Evolve
// again; a hook may also arm the next comparison of Append to run one.
// Checks:
//   - nothing crashes, reads freed memory or leaks;
//   - every crossover pairs two live individuals of the generation's snapshot
//     (the members when Evolve began), never a child of the same generation;
//   - a re-entrant Evolve does nothing, and each Evolve counts one generation;
//   - the list stays ascending by fitness (empty entries aside);
//   - the same input with the same seeds gives the same run twice over.

#include "OvFuzz.h"
#include "OvGA.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

struct GaRun;

class FuzzGene : public GA_Gene {
public:
    FuzzGene(int value, bool cloneable) : m_value(value), m_cloneable(cloneable) {}
    GA_Gene* Clone() const override { return m_cloneable ? new FuzzGene(*this) : nullptr; }
    int m_value;
    bool m_cloneable;
};

class FuzzInd : public GA_Individual {
public:
    FuzzInd(GaRun& run, int serial);
    FuzzInd(const FuzzInd& other);
    FuzzInd& operator=(const FuzzInd&) = delete;
    ~FuzzInd() override;

    GA_Individual* New() const override;
    void Initialize() override { Measure(); }
    GA_Individual* Mutation() const override;
    std::int32_t Multiply(const GA_Individual& other, GA_Population& population) const override;
    bool operator<(const GA_Individual& o) const override {
        return Compared(m_fitness < static_cast<const FuzzInd&>(o).m_fitness);
    }
    bool operator>(const GA_Individual& o) const override {
        return Compared(m_fitness > static_cast<const FuzzInd&>(o).m_fitness);
    }
    bool Compared(bool result) const; // runs an armed comparison hook
    void Measure() {
        m_fitness = 0;
        for (std::int32_t p = 0; p < GetLength(); ++p)
            if (GetAt(p))
                m_fitness += static_cast<const FuzzGene*>(GetAt(p))->m_value;
    }

    GaRun& m_run;
    int m_serial;
    int m_fitness = 0;
};

/// A hook action, run from IsContinue or Step.
enum class Hook : std::uint8_t {
    None,
    Stop,
    DelHead,
    DelTail,
    DelAt,
    Reset,
    Release,
    TakeOffAndDelete,
    Append,
    Evolve,
    DelReceiver, // the crossover's parents, or the last ones
    DelPartner,
    ArmCompare // the next comparison runs the next hook
};

class FuzzPop : public GA_Population {
public:
    explicit FuzzPop(GaRun& run);
    bool IsContinue() override { return RunHook(true); }
    void Step() override { RunHook(false); }
    std::int32_t Generation() const { return m_nGeneration; }

    bool RunHook(bool asking, bool comparing = false);
    GaRun& m_run;
};

/// One run of the input: the script, the live individuals and the log.
struct GaRun {
    std::vector<Hook> hooks; // one per hook call, cycled
    std::size_t nextHook = 0;
    int hookBudget = 40; // per top-level Evolve
    int serial = 0;
    bool newGivesNull = false;
    bool mutationGivesNull = false;
    std::set<const GA_Individual*> alive;
    std::set<const GA_Individual*> snapshot; // members when the outer Evolve began
    FuzzPop* population = nullptr;
    int receiver = -1; // serials of the crossover in progress, or the last; by serial, not
    int partner = -1;  // by address, which a newcomer may take over once they are gone
    bool compareArmed = false;
    bool hadEmpty = false;
    std::vector<int> log;

    FuzzInd* Make(int genes, int seed, bool cloneable) {
        auto* ind = new FuzzInd(*this, serial++);
        for (int g = 0; g < genes; ++g)
            ind->Append(new FuzzGene((seed * 31 + g * 7) % 50, cloneable));
        ind->Measure();
        return ind;
    }
};

FuzzInd::FuzzInd(GaRun& run, int serial) : m_run(run), m_serial(serial) { run.alive.insert(this); }
FuzzInd::FuzzInd(const FuzzInd& other)
    : GA_Individual(other), m_run(other.m_run), m_serial(other.m_run.serial++),
      m_fitness(other.m_fitness) {
    m_run.alive.insert(this);
}
FuzzInd::~FuzzInd() { OV_FUZZ_CHECK(m_run.alive.erase(this) == 1); }

FuzzPop::FuzzPop(GaRun& run) : m_run(run) { run.population = this; }

GA_Individual* FuzzInd::New() const {
    if (m_run.newGivesNull)
        return nullptr;
    auto* child = new FuzzInd(m_run, m_run.serial++);
    m_run.population->RunHook(false); // may delete either parent, this one included
    return child;
}

GA_Individual* FuzzInd::Mutation() const {
    OV_FUZZ_CHECK(m_run.alive.count(this) == 1);
    if (m_run.mutationGivesNull)
        return nullptr;
    auto* m = new FuzzInd(*this);
    m->m_fitness += 3;
    return m;
}

bool FuzzInd::Compared(bool result) const {
    if (m_run.compareArmed) {
        m_run.compareArmed = false;
        m_run.population->RunHook(false, true); // may delete the member compared with
    }
    return result;
}

std::int32_t FuzzInd::Multiply(const GA_Individual& other, GA_Population& population) const {
    // Both partners are alive members of this generation's snapshot.
    OV_FUZZ_CHECK(m_run.alive.count(this) == 1 && m_run.alive.count(&other) == 1);
    OV_FUZZ_CHECK(m_run.snapshot.count(this) == 1 && m_run.snapshot.count(&other) == 1);
    m_run.log.push_back(m_serial);
    m_run.log.push_back(static_cast<const FuzzInd&>(other).m_serial);
    m_run.receiver = m_serial;
    m_run.partner = static_cast<const FuzzInd&>(other).m_serial;
    return GA_Individual::Multiply(other, population);
}

bool FuzzPop::RunHook(bool asking, bool comparing) {
    GaRun& r = m_run;
    if (r.hooks.empty() || r.hookBudget <= 0)
        return true;
    --r.hookBudget;
    const Hook h = r.hooks[r.nextHook++ % r.hooks.size()];
    const std::int32_t n = GetLength();
    switch (h) {
    case Hook::Stop:
        return !asking;
    case Hook::DelHead:
        DelHead();
        break;
    case Hook::DelTail:
        DelTail();
        break;
    case Hook::DelAt:
        Del(n > 0 ? std::int32_t(r.nextHook % std::size_t(n)) : 0);
        break;
    case Hook::Reset:
        Reset();
        break;
    case Hook::Release:
        r.hadEmpty = true;
        Release(n > 0 ? std::int32_t(r.nextHook % std::size_t(n)) : 0);
        break;
    case Hook::TakeOffAndDelete:
        if (n > 0) {
            MoveTo(std::int32_t(r.nextHook % std::size_t(n)));
            delete TakeOffCur(); // the caller's to delete now
        }
        break;
    case Hook::Append:
        Append(r.Make(int(r.nextHook % 5), int(r.nextHook), true));
        break;
    case Hook::Evolve: {
        if (comparing)
            break; // a comparison may run outside Evolve, where this would be a generation
        const std::int32_t g = Generation();
        Evolve(); // from a hook: does nothing
        OV_FUZZ_CHECK(Generation() == g);
        break;
    }
    case Hook::DelReceiver:
    case Hook::DelPartner: {
        const int victim = h == Hook::DelReceiver ? r.receiver : r.partner;
        std::int32_t i = 0;
        for (GA_Individual* const* e = GetFirst(); e; e = GetNext(e), ++i)
            if (*e && static_cast<const FuzzInd*>(*e)->m_serial == victim) {
                Del(i);
                break;
            }
        break;
    }
    case Hook::ArmCompare:
        r.compareArmed = true;
        break;
    case Hook::None:
        break;
    }
    return true;
}

bool Ascending(const FuzzPop& p) {
    const FuzzInd* last = nullptr;
    for (GA_Individual* const* e = p.GetFirst(); e; e = p.GetNext(e)) {
        if (!*e)
            continue;
        const auto* ind = static_cast<const FuzzInd*>(*e);
        if (last && ind->m_fitness < last->m_fitness)
            return false;
        last = ind;
    }
    return true;
}

/// Runs the input once and returns its log (pairings, then the final members).
std::vector<int> RunOnce(const std::uint8_t* data, std::size_t size) {
    OvFuzzInput in(data, size);
    GaRun run;
    for (int k = in.Range(0, 12); k > 0; --k) {
        const int b = in.Byte() % 20;
        run.hooks.push_back(b < 13 ? Hook(b) : Hook::None);
    }
    run.newGivesNull = in.Byte() % 8 == 0;
    run.mutationGivesNull = in.Byte() % 4 == 0;
    {
        FuzzPop pop(run);
        for (int steps = 0; steps < 40 && !in.Done(); ++steps) {
            switch (in.Byte() % 5) {
            case 0:
            case 1:
                for (int k = in.Range(1, 8); k > 0; --k)
                    pop.Append(run.Make(in.Range(0, 6), in.Byte(), in.Byte() % 8 != 0));
                break;
            case 2:
                pop.SetMaxNum(in.Range(-2, 24));
                pop.SetMutationRatio(in.Range(-60, 200));
                break;
            case 3: {
                pop.OvPDList<GA_Individual>::Append(nullptr); // an empty entry
                run.hadEmpty = true;
                break;
            }
            default: {
                std::srand(in.U16());
                run.hookBudget = 40;
                run.snapshot.clear();
                for (GA_Individual* const* e = pop.GetFirst(); e; e = pop.GetNext(e))
                    run.snapshot.insert(*e);
                const std::int32_t g = pop.Generation();
                pop.Evolve();
                OV_FUZZ_CHECK(pop.Generation() == g + 1);
                OV_FUZZ_CHECK(pop.GetLength() <= 24 + 48 + 40 || pop.GetMaxNum() > 24);
                break;
            }
            }
            // The order holds while individuals enter only through Append; an empty
            // entry (appended, or left by Release) leaves the binary search no order.
            if (!run.hadEmpty)
                OV_FUZZ_CHECK(Ascending(pop));
            OV_FUZZ_TRACE("length %d generation %d\n", pop.GetLength(), pop.Generation());
        }
        run.log.push_back(-1);
        for (GA_Individual* const* e = pop.GetFirst(); e; e = pop.GetNext(e))
            run.log.push_back(*e ? static_cast<const FuzzInd*>(*e)->m_serial : -2);
    }
    OV_FUZZ_CHECK(run.alive.empty());
    return run.log;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<int> first = RunOnce(data, size);
    OV_FUZZ_CHECK(RunOnce(data, size) == first); // the same seeds give the same run
    return 0;
}
