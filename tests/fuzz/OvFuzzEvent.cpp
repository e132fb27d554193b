// SPDX-License-Identifier: MIT
// OvFuzzEvent.cpp - fuzzing of the event bus against a model of who must
// receive what.
//
// Eight reactors with filters from the input register, unregister, send,
// post and process events; each reactor also has a script from the input
// that it runs from OnEvent for some event names (register or unregister a
// reactor, itself included, send, post, process), so deliveries nest. Every
// operation runs on the bus and on a model bus, written plainly from the
// rules: a delivery walks the registrations in order, reaching only those
// made before it began that are still there when it reaches them; posted
// events are delivered first in, first out, by whichever process call pops
// them. The model's reactors run the same scripts, and the two must log the
// same deliveries (reactor, name, data) in the same order.

#include "OvEvent.h"
#include "OvFuzz.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace {

constexpr int kReactors = 8;
constexpr int kNames = 6;
constexpr int kActionBudget = 48; // script actions per top-level operation
constexpr int kMaxDepth = 4;

int g_tags[kNames]; // the data pointers events carry

enum class Act : std::uint8_t { None, Register, UnRegister, UnRegisterSelf, Send, Post, Process };

struct Action {
    Act act = Act::None;
    int reactor = 0; ///< for Register / UnRegister: -1 is the null reactor
    int name = 0;    ///< for Send / Post: -1 is a null name
    std::uint32_t type = 0;
};

struct Event {
    int name; // -1: null
    std::uint32_t type;
};

struct Delivery {
    int reactor;
    std::u16string name;
    const void* data;
    bool operator==(const Delivery& o) const {
        return reactor == o.reactor && name == o.name && data == o.data;
    }
};

std::u16string NameText(int name) {
    return name < 0 ? std::u16string() : u"event-" + std::u16string(1, char16_t(u'0' + name));
}

bool Receives(std::uint32_t filter, std::uint32_t type) {
    return filter == 0 || type == 0 || (filter & type) != 0;
}

/// What every reactor does, the same for the bus and the model.
struct Script {
    std::uint32_t filters[kReactors];
    Action actions[kReactors][kNames + 1]; // index name + 1
};

/// Counts script actions and nesting, for one top-level operation.
struct Budget {
    int left = kActionBudget;
    int depth = 0;
};

// --- the bus side ---

class FuzzReactor : public OvEventReactor {
public:
    FuzzReactor() = default;
    void Setup(int index, const Script* script, std::vector<Delivery>* log, Budget* budget,
               FuzzReactor* all) {
        m_uFilter = script->filters[index];
        m_index = index;
        m_script = script;
        m_log = log;
        m_budget = budget;
        m_all = all;
    }
    void OnEvent(const char16_t* name, void* data) override;

    int m_index = 0;
    const Script* m_script = nullptr;
    std::vector<Delivery>* m_log = nullptr;
    Budget* m_budget = nullptr;
    FuzzReactor* m_all = nullptr;
};

OvEventReactor* BusReactor(FuzzReactor* all, int r) { return r < 0 ? nullptr : &all[r]; }

void BusSend(const Event& e) {
    const std::u16string name = NameText(e.name);
    OvSendEvent(e.name < 0 ? nullptr : name.c_str(), e.name < 0 ? nullptr : &g_tags[e.name],
                e.type);
}
void BusPost(const Event& e) {
    const std::u16string name = NameText(e.name);
    OvPostEvent(e.name < 0 ? nullptr : name.c_str(), e.name < 0 ? nullptr : &g_tags[e.name],
                e.type);
}

int NameIndex(const void* data) {
    for (int i = 0; i < kNames; ++i)
        if (data == &g_tags[i])
            return i;
    return -1;
}

void FuzzReactor::OnEvent(const char16_t* name, void* data) {
    m_log->push_back({m_index, name ? std::u16string(name) : u"(null)", data});
    const Action& a = m_script->actions[m_index][NameIndex(data) + 1];
    if (a.act == Act::None || m_budget->left <= 0 || m_budget->depth >= kMaxDepth)
        return;
    --m_budget->left;
    ++m_budget->depth;
    switch (a.act) {
    case Act::Register:
        OvRegisterReactor(BusReactor(m_all, a.reactor));
        break;
    case Act::UnRegister:
        OvUnRegisterReactor(BusReactor(m_all, a.reactor));
        break;
    case Act::UnRegisterSelf:
        OvUnRegisterReactor(this);
        break;
    case Act::Send:
        BusSend({a.name, a.type});
        break;
    case Act::Post:
        BusPost({a.name, a.type});
        break;
    case Act::Process:
        OvProcessPostEvents();
        break;
    case Act::None:
        break;
    }
    --m_budget->depth;
}

// --- the model side ---

class ModelBus {
public:
    ModelBus(const Script& script, std::vector<Delivery>& log, Budget& budget)
        : m_script(script), m_log(log), m_budget(budget) {}

    void Register(int r) { m_regs.push_back({m_nextId++, r}); }
    void UnRegister(int r) {
        m_regs.erase(std::remove_if(m_regs.begin(), m_regs.end(),
                                    [r](const Reg& g) { return g.reactor == r; }),
                     m_regs.end());
    }
    void Send(const Event& e) { Deliver(e); }
    void Post(const Event& e) { m_queue.push_back(e); }
    void Process() {
        while (!m_queue.empty()) {
            const Event e = m_queue.front();
            m_queue.pop_front();
            Deliver(e);
        }
    }
    bool Empty() const { return m_regs.empty() && m_queue.empty(); }

private:
    struct Reg {
        long id;
        int reactor; // -1: null
    };

    // The registrations stay in ascending id order (appended with a growing id, removed in
    // place), so the next one after id last is found by its position: the entry behind the
    // one just reached while that one is still where it was, else by binary search.
    void Deliver(const Event& e) {
        const long limit = m_nextId; // later registrations take no part
        long last = -1;
        std::size_t at = 0; // position of the first registration after last
        for (;;) {
            if (at == 0 || at > m_regs.size() || m_regs[at - 1].id != last)
                at = std::size_t(std::upper_bound(m_regs.begin(), m_regs.end(), last,
                                                  [](long id, const Reg& g) { return id < g.id; }) -
                                 m_regs.begin());
            if (at == m_regs.size() || m_regs[at].id >= limit)
                return;
            last = m_regs[at].id;
            const int r = m_regs[at].reactor;
            ++at;
            if (r >= 0 && Receives(m_script.filters[r], e.type))
                OnEvent(r, e);
        }
    }

    void OnEvent(int r, const Event& e) {
        m_log.push_back({r, e.name < 0 ? std::u16string() : NameText(e.name),
                         e.name < 0 ? nullptr : &g_tags[e.name]});
        const Action& a = m_script.actions[r][e.name + 1];
        if (a.act == Act::None || m_budget.left <= 0 || m_budget.depth >= kMaxDepth)
            return;
        --m_budget.left;
        ++m_budget.depth;
        switch (a.act) {
        case Act::Register:
            Register(a.reactor);
            break;
        case Act::UnRegister:
            UnRegister(a.reactor);
            break;
        case Act::UnRegisterSelf:
            UnRegister(r);
            break;
        case Act::Send:
            Send({a.name, a.type});
            break;
        case Act::Post:
            Post({a.name, a.type});
            break;
        case Act::Process:
            Process();
            break;
        case Act::None:
            break;
        }
        --m_budget.depth;
    }

    const Script& m_script;
    std::vector<Delivery>& m_log;
    Budget& m_budget;
    std::vector<Reg> m_regs;
    long m_nextId = 0;
    std::deque<Event> m_queue;
};

std::uint32_t Type(OvFuzzInput& in) {
    static const std::uint32_t kTypes[] = {0, 1, 2, 3, 4, 0x0C, 0x80000000u, 0xFFFFFFFFu};
    return kTypes[in.Byte() % 8];
}

Event ReadEvent(OvFuzzInput& in) { return {in.Range(-1, kNames - 1), Type(in)}; }

const char* const kOpNames[] = {"register", "unregister", "send", "post", "process"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    OvFuzzInput in(data, size);
    Script script{};
    for (std::uint32_t& f : script.filters)
        f = Type(in);
    for (auto& row : script.actions)
        for (Action& a : row) {
            const int k = in.Byte() % 12;
            a.act = k < 7 ? Act(k) : Act::None; // no action most often
            a.reactor = in.Range(-1, kReactors - 1);
            a.name = in.Range(-1, kNames - 1);
            a.type = Type(in);
        }

    std::vector<Delivery> busLog, modelLog;
    Budget busBudget, modelBudget;
    FuzzReactor reactors[kReactors];
    for (int r = 0; r < kReactors; ++r)
        reactors[r].Setup(r, &script, &busLog, &busBudget, reactors);
    ModelBus model(script, modelLog, modelBudget);

    for (int steps = 0; steps < 200 && !in.Done(); ++steps) {
        busBudget = Budget();
        modelBudget = Budget();
        const int op = in.Byte() % 5;
        OV_FUZZ_TRACE("%s\n", kOpNames[op]);
        switch (op) {
        case 0: {
            const int r = in.Range(-1, kReactors - 1);
            OvRegisterReactor(BusReactor(reactors, r));
            model.Register(r);
            break;
        }
        case 1: {
            const int r = in.Range(-1, kReactors - 1);
            OvUnRegisterReactor(BusReactor(reactors, r));
            model.UnRegister(r);
            break;
        }
        case 2: {
            const Event e = ReadEvent(in);
            BusSend(e);
            model.Send(e);
            break;
        }
        case 3: {
            const Event e = ReadEvent(in);
            BusPost(e);
            model.Post(e);
            break;
        }
        default:
            OvProcessPostEvents();
            model.Process();
            break;
        }
        OV_FUZZ_CHECK(busLog.size() == modelLog.size());
        for (std::size_t i = 0; i < busLog.size(); ++i)
            OV_FUZZ_CHECK(busLog[i] == modelLog[i]);
        busLog.clear();
        modelLog.clear();
    }

    // Leave the process-wide bus as it was found: nothing registered, nothing queued.
    for (int r = -1; r < kReactors; ++r)
        OvUnRegisterReactor(BusReactor(reactors, r));
    OvProcessPostEvents();
    OV_FUZZ_CHECK(busLog.empty());
    return 0;
}
