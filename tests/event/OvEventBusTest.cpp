// SPDX-License-Identifier: MIT
// Tests of the event bus: filters, registration, posting, name copies, event
// comparison, and handlers that change the bus while a delivery runs.
//
// The bus is process-wide: every test leaves it with no reactor registered
// and nothing queued, which the fixture checks after each test.

#include "OvEvent.h"
#include "OvTestPlatform.h"

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Counts global allocations while g_counting is set.
bool g_counting = false;
// Zeroed by the test before each measured call. The operator new at the end of the file adds one
// per call, and the array form adds through it.
int g_allocations = 0;

using Lines = std::vector<std::string>;
// Shared by all recorders, so one list shows the order across reactors and across nested
// deliveries.
Lines g_log; // "<reactor>:<event name>" per OnEvent call, in call order

std::string Narrow(const char16_t* text) {
    std::string out;
    for (; *text; ++text)
        out += *text < 0x80 ? static_cast<char>(*text) : '?';
    return out;
}

/// Logs every event it receives, then runs its action, if any. Unregisters
/// itself when destroyed, so that a failing test cannot leave it behind.
class Recorder final : public OvEventReactor {
public:
    // With the default filter 0 a recorder receives events of every type, which most tests rely
    // on.
    explicit Recorder(std::string id, std::uint32_t filter = 0)
        : OvEventReactor(filter), m_id(std::move(id)) {}
    // Often runs for a recorder that the test has already unregistered, so it depends on the bus
    // ignoring a pointer it does not hold.
    ~Recorder() { OvUnRegisterReactor(this); }

    // The line is logged before the action runs, so whatever the action sends or processes appears
    // after it: "A:outer" comes before "A:inner".
    void OnEvent(const char16_t* name, void* data) override {
        g_log.push_back(m_id + ":" + Narrow(name));
        lastName = name;
        lastData = data;
        if (action) {
            // The copy also keeps the closure and its captures alive when the action sets
            // self.action to nullptr. After run returns, no member may be touched.
            const std::function<void(Recorder&)> run = action; // the action may destroy *this
            run(*this);
        }
    }

    const std::string& Id() const { return m_id; }

    std::function<void(Recorder&)> action;
    // Only the pointer is kept, not the text. Actions read the text while the delivery runs;
    // afterwards the tests compare no more than the address.
    const char16_t* lastName = nullptr;
    void* lastData = nullptr;

private:
    std::string m_id;
};

class EventBus : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }

    void TearDown() override {
        g_log.clear();
        // The probe has filter 0, so no event type left in the queue can slip past it.
        Recorder probe("probe");
        OvRegisterReactor(&probe);
        // An event that a test left queued is delivered to the probe here and puts a line ahead of
        // "probe:end", which fails the comparison below.
        OvProcessPostEvents();
        OvSendEvent(u"end", nullptr, 0);
        EXPECT_EQ(g_log, Lines{"probe:end"})
            << "the test left events queued or reactors registered";
        OvUnRegisterReactor(&probe);
    }
};

TEST_F(EventBus, FilterAndTypeDecideWhoReceives) {
    struct Case {
        std::uint32_t filter, type;
        bool receives;
    };
    // An event is received when the filter is 0, the type is 0, or the two share a bit. 0x0C and
    // 0x0D share 0x0C, so that pair matches; 0x0C and 0x03 share nothing. The last two rows do the
    // same with the top bit of the 32.
    const Case cases[] = {
        {0, 0x123, true},          {0, 0, true},
        {0x0C, 0, true},           {0x0C, 0x04, true},
        {0x0C, 0x0D, true},        {0x0C, 0x03, false},
        {0x01, 0x80000000, false}, {0x80000000, 0xFFFFFFFF, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "filter " << c.filter << " type " << c.type);
        Recorder r("r", c.filter);
        OvRegisterReactor(&r);
        const Lines expected = c.receives ? Lines{"r:e"} : Lines{};

        g_log.clear();
        OvSendEvent(u"e", nullptr, c.type);
        EXPECT_EQ(g_log, expected);

        // The posted path must apply the same filter as the direct one, so it is held to the same
        // expected lines.
        g_log.clear();
        OvPostEvent(u"e", nullptr, c.type);
        OvProcessPostEvents();
        EXPECT_EQ(g_log, expected);
        OvUnRegisterReactor(&r);
    }
}

TEST_F(EventBus, ReactorsReceiveInRegistrationOrderOncePerRegistration) {
    Recorder a("A"), b("B");
    OvRegisterReactor(&a);
    OvRegisterReactor(&b);
    // A second registration adds an entry at the end; it neither replaces nor moves the first,
    // hence A, B, A.
    OvRegisterReactor(&a);
    OvSendEvent(u"e", nullptr, 0);
    EXPECT_EQ(g_log, (Lines{"A:e", "B:e", "A:e"}));

    g_log.clear();
    // One call removes both entries of A, so registrations are not counted against
    // unregistrations.
    OvUnRegisterReactor(&a);
    OvSendEvent(u"e", nullptr, 0);
    EXPECT_EQ(g_log, Lines{"B:e"});
    OvUnRegisterReactor(&b);
}

TEST_F(EventBus, UnregisterRemovesAdjacentDuplicatesAndIgnoresUnknownPointers) {
    Recorder a("A"), b("B"), c("C"), stranger("X");
    // A stands as a pair at the front, as a pair in the middle and alone at the end. A removal
    // loop that stepped over the entry following an erased one would leave an A behind.
    for (Recorder* r : {&a, &a, &b, &a, &a, &c, &a})
        OvRegisterReactor(r);

    // This pointer was never registered, so all seven entries must still receive the event.
    OvUnRegisterReactor(&stranger);
    OvSendEvent(u"e", nullptr, 0);
    EXPECT_EQ(g_log, (Lines{"A:e", "A:e", "B:e", "A:e", "A:e", "C:e", "A:e"}));

    g_log.clear();
    OvUnRegisterReactor(&a);
    OvSendEvent(u"e", nullptr, 0);
    EXPECT_EQ(g_log, (Lines{"B:e", "C:e"}));
    OvUnRegisterReactor(&b);
    OvUnRegisterReactor(&c);
}

TEST_F(EventBus, NullReactorIsSkippedAndCanBeUnregistered) {
    Recorder a("A"), b("B");
    // Null entries stand before the first reactor and between the two, so the walk has to step
    // over them and carry on rather than stop.
    OvRegisterReactor(nullptr);
    OvRegisterReactor(&a);
    OvRegisterReactor(nullptr);
    OvRegisterReactor(&b);
    OvSendEvent(u"e", nullptr, 0);
    EXPECT_EQ(g_log, (Lines{"A:e", "B:e"}));
    // The recorders' destructors remove only their own addresses, so the null entries have to be
    // taken out explicitly.
    OvUnRegisterReactor(nullptr);
    OvUnRegisterReactor(&a);
    OvUnRegisterReactor(&b);
}

TEST_F(EventBus, WithoutReactorsEventsAreDroppedAndTheQueueStillEmpties) {
    OvSendEvent(u"nobody", nullptr, 0);
    OvPostEvent(u"one", nullptr, 0);
    OvPostEvent(u"two", nullptr, 1);
    OvProcessPostEvents(); // frees both; the sanitizer build reports a leak otherwise

    Recorder a("A");
    // Registered only after the queue was processed: an event still queued would now reach this
    // recorder and show in the log.
    OvRegisterReactor(&a);
    OvProcessPostEvents();
    EXPECT_TRUE(g_log.empty());
    OvUnRegisterReactor(&a);
}

TEST_F(EventBus, PostedEventsWaitAndArriveInPostingOrder) {
    Recorder a("A"), b("B");
    OvRegisterReactor(&a);
    OvRegisterReactor(&b);
    OvPostEvent(u"first", nullptr, 0);
    OvPostEvent(u"second", nullptr, 0);
    EXPECT_TRUE(g_log.empty());

    OvProcessPostEvents();
    // Each event goes to all reactors before the next event starts.
    EXPECT_EQ(g_log, (Lines{"A:first", "B:first", "A:second", "B:second"}));
    OvUnRegisterReactor(&a);
    OvUnRegisterReactor(&b);
}

TEST_F(EventBus, EventPostedDuringProcessingIsDeliveredByTheSameCall) {
    Recorder a("A"), b("B");
    a.action = [](Recorder& self) {
        // Without this test on the name, A would answer every echo with another, and the
        // processing call would not return.
        if (Narrow(self.lastName) == "first")
            OvPostEvent(u"echo", nullptr, 0);
    };
    OvRegisterReactor(&a);
    OvRegisterReactor(&b);
    OvPostEvent(u"first", nullptr, 0);
    OvPostEvent(u"second", nullptr, 0);
    // The echo joins the end of the queue, behind "second", and the loop runs until the queue is
    // empty, so one call delivers all three.
    OvProcessPostEvents();
    EXPECT_EQ(g_log, (Lines{"A:first", "B:first", "A:second", "B:second", "A:echo", "B:echo"}));
    OvUnRegisterReactor(&a);
    OvUnRegisterReactor(&b);
}

TEST_F(EventBus, EventPostedDuringSendWaitsForProcessing) {
    Recorder a("A"), b("B");
    a.action = [](Recorder&) { OvPostEvent(u"later", nullptr, 0); };
    OvRegisterReactor(&a);
    OvRegisterReactor(&b);
    OvSendEvent(u"now", nullptr, 0);
    EXPECT_EQ(g_log, (Lines{"A:now", "B:now"}));
    // The action posts on every event it sees. Left in place, it would post again for each "later"
    // and keep the queue from ever emptying.
    a.action = nullptr;
    OvProcessPostEvents();
    EXPECT_EQ(g_log, (Lines{"A:now", "B:now", "A:later", "B:later"}));
    OvUnRegisterReactor(&a);
    OvUnRegisterReactor(&b);
}

TEST_F(EventBus, HandlersSeeTheEventsOwnNameCopyAndTheSendersData) {
    char16_t buffer[] = u"original";
    int payload = 0;
    Recorder spoiler("S"), reader("R");
    // S is registered first, so the buffer already reads "Xriginal" when R is called. R still logs
    // "original", because both are handed the event's copy.
    spoiler.action = [&](Recorder&) {
        buffer[0] = u'X';
    }; // the sender's buffer changes mid-delivery
    OvRegisterReactor(&spoiler);
    OvRegisterReactor(&reader);

    OvSendEvent(buffer, &payload, 7);
    EXPECT_EQ(g_log, (Lines{"S:original", "R:original"}));
    EXPECT_NE(reader.lastName, buffer);
    // Unlike the name, the data pointer is passed through as given; what it points to stays the
    // sender's.
    EXPECT_EQ(reader.lastData, &payload);

    g_log.clear();
    spoiler.action = nullptr;
    char16_t posted[] = u"queued";
    OvPostEvent(posted, &payload, 7);
    // Changed between posting and processing, which shows that the name is copied when the event
    // is posted, not when it is delivered.
    posted[0] = u'Z';
    OvProcessPostEvents();
    EXPECT_EQ(g_log, (Lines{"S:queued", "R:queued"}));
    EXPECT_EQ(reader.lastData, &payload);

    g_log.clear();
    // A null name reaches the handlers as an empty string, not as null: Narrow reads the first
    // unit, and the log shows "S:" with nothing after it.
    OvSendEvent(nullptr, nullptr, 0);
    OvPostEvent(nullptr, nullptr, 0);
    OvProcessPostEvents();
    EXPECT_EQ(g_log, (Lines{"S:", "R:", "S:", "R:"}));
    OvUnRegisterReactor(&spoiler);
    OvUnRegisterReactor(&reader);
}

TEST(Event, ComparesNamesAsUnsignedCodeUnitsOnly) {
    struct Case {
        const char16_t* lesser;
        const char16_t* greater;
    };
    // A prefix sorts first, but length alone does not decide: "Alphabet" is below "Alphz" because
    // 'a' is below 'z' at index 4. "Zeta" is below "alpha" since 0x5A is below 0x61, without
    // regard to case. In the last pair, 0xFFFF read as a signed 16-bit value would be -1 and sort
    // first.
    const Case cases[] = {
        {u"Alpha", u"Alphabet"}, {u"Alphabet", u"Alphz"}, {u"Zeta", u"alpha"}, {u"", u"a"},
        {u"z", u"\u00e9"},       {u"\u7fff", u"\uffff"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.lesser) + " < " + Narrow(c.greater));
        const OvEvent lo(c.lesser, nullptr, 0), hi(c.greater, nullptr, 0);
        EXPECT_TRUE(lo < hi);
        EXPECT_FALSE(hi < lo);
        EXPECT_TRUE(hi > lo);
        EXPECT_FALSE(lo > hi);
        EXPECT_TRUE(lo != hi);
        EXPECT_FALSE(lo == hi);
    }

    int x = 0, y = 0;
    // The data and the type differ while the name is the same, so none of the four operators may
    // look beyond the name.
    const OvEvent a(u"same", &x, 1), b(u"same", &y, 2);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(a > b);
    EXPECT_TRUE(OvEvent(nullptr, nullptr, 0) == OvEvent(u"", nullptr, 0));
}

TEST_F(EventBus, EqualNamedEventsStayTwoEventsWhicheverWasAllocatedFirst) {
    // Equality is by name: two events of one name are equal in either allocation order,
    // whatever their storage, and the bus neither merges them nor orders them by address.
    int x = 0, y = 0;
    for (bool firstIsX : {true, false}) {
        SCOPED_TRACE(firstIsX ? "x allocated first" : "y allocated first");
        std::unique_ptr<OvEvent> first(new OvEvent(u"twin", firstIsX ? &x : &y, 1));
        // Starts with another, longer name and gets "twin" by assignment, so the two equal names
        // come about in different ways.
        std::unique_ptr<OvEvent> second(
            new OvEvent(u"a longer name, for more storage", nullptr, 0));
        *second = OvEvent(u"twin", firstIsX ? &y : &x, 2);
        // ex is the event that carries &x and ey the one that carries &y in both passes; only
        // which of them was allocated first changes.
        const OvEvent& ex = firstIsX ? *first : *second;
        const OvEvent& ey = firstIsX ? *second : *first;
        EXPECT_TRUE(ex == ey && ey == ex);
        EXPECT_FALSE(ex != ey || ey != ex);
        EXPECT_FALSE(ex < ey || ey < ex || ex > ey || ey > ex);

        std::vector<void*> seen;
        Recorder r("r");
        r.action = [&seen](Recorder& self) { seen.push_back(self.lastData); };
        OvRegisterReactor(&r);
        OvPostEvent(ex.GetName(), ex.GetData(), ex.GetType());
        OvPostEvent(ey.GetName(), ey.GetData(), ey.GetType());
        OvProcessPostEvents();
        OvSendEvent(ey.GetName(), ey.GetData(), ey.GetType());
        OvSendEvent(ex.GetName(), ex.GetData(), ex.GetType());
        OvUnRegisterReactor(&r);
        // Posted as x, y and then sent as y, x. The data pointers tell the events apart where the
        // names cannot.
        EXPECT_EQ(seen, (std::vector<void*>{&x, &y, &y, &x}));
        EXPECT_EQ(g_log, (Lines{"r:twin", "r:twin", "r:twin", "r:twin"}));
        // SetUp runs once per test, not once per pass, so the second pass needs the log emptied
        // here.
        g_log.clear();
    }
}

TEST(Event, CopiesOwnTheirNames) {
    int x = 0;
    OvEvent* original = new OvEvent(u"source", &x, 5);
    const OvEvent copy(*original);
    OvEvent assigned(u"a much longer name than the source", nullptr, 0);
    assigned = *original;
    // The original goes before the checks, so a copy that shared its name storage would now read
    // freed memory.
    delete original;

    const OvEvent* const copies[] = {&copy, &assigned};
    for (const OvEvent* e : copies) {
        EXPECT_EQ(Narrow(e->GetName()), "source");
        // The assigned event held a longer name before; a length of 6 shows that nothing of the
        // old one remains.
        EXPECT_EQ(e->GetName().Length(), 6);
        EXPECT_EQ(e->GetData(), &x);
        EXPECT_EQ(e->GetType(), 5u);
    }

    OvEvent& alias = assigned;
    // An assignment that released its own name before copying the source would lose the text here.
    assigned = alias;
    EXPECT_EQ(Narrow(assigned.GetName()), "source");
}

// Registry changes from inside OnEvent: reactors registered during a delivery
// take no part in it; reactors unregistered during it are not reached again.

TEST_F(EventBus, ReactorRegisteredDuringDeliveryWaitsForTheNextEvent) {
    Recorder a("A"), b("B"), late("L");
    b.action = [&](Recorder& self) {
        OvRegisterReactor(&late); // b is the last entry: the walk must still end here
        // Clears the action so that L is registered once, not again at each later event.
        self.action = nullptr;
    };
    OvRegisterReactor(&a);
    OvRegisterReactor(&b);
    OvSendEvent(u"e1", nullptr, 0);
    EXPECT_EQ(g_log, (Lines{"A:e1", "B:e1"}));

    g_log.clear();
    // A adds a second entry for itself while e2 is being delivered. The registry is then A, B, L,
    // A: e2 ends at L, and e3 reaches A twice.
    a.action = [&](Recorder& self) {
        OvRegisterReactor(&a);
        self.action = nullptr;
    };
    OvSendEvent(u"e2", nullptr, 0);
    EXPECT_EQ(g_log, (Lines{"A:e2", "B:e2", "L:e2"}));

    g_log.clear();
    OvSendEvent(u"e3", nullptr, 0);
    EXPECT_EQ(g_log, (Lines{"A:e3", "B:e3", "L:e3", "A:e3"}));
    OvUnRegisterReactor(&a);
    OvUnRegisterReactor(&b);
    OvUnRegisterReactor(&late);
}

// Each scenario registers A, B, C, D (heap objects, destroyed as soon as they
// are unregistered, so a delivery that reached one again would touch freed
// memory under the sanitizers) and lets one of them unregister some during
// the event.
TEST_F(EventBus, ReactorUnregisteredDuringDeliveryIsNotReachedAndTheWalkGoesOn) {
    struct Case {
        const char* name;
        int actor;                // index of the reactor that acts
        std::vector<int> removed; // indices it unregisters and destroys
        Lines expected;
    };
    // The expected lines hold every reactor reached before the removal and every one that remains
    // after it. When C removes A, A has already been called, so all four appear; when B removes C,
    // only C is missing.
    const std::vector<Case> cases = {
        {"itself", 1, {1}, {"A:e", "B:e", "C:e", "D:e"}},
        {"the next", 1, {2}, {"A:e", "B:e", "D:e"}},
        {"an earlier one", 2, {0}, {"A:e", "B:e", "C:e", "D:e"}},
        {"the last one", 1, {3}, {"A:e", "B:e", "C:e"}},
        {"itself as the first", 0, {0}, {"A:e", "B:e", "C:e", "D:e"}},
        {"itself as the last", 3, {3}, {"A:e", "B:e", "C:e", "D:e"}},
        {"itself and all after", 1, {1, 2, 3}, {"A:e", "B:e"}},
        {"everyone", 2, {0, 1, 2, 3}, {"A:e", "B:e", "C:e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_log.clear();
        std::vector<Recorder*> r;
        for (const char* id : {"A", "B", "C", "D"}) {
            r.push_back(new Recorder(id));
            OvRegisterReactor(r.back());
        }
        // Captures by reference, which holds because the reactors list and the case both outlive
        // the send.
        r[c.actor]->action = [&r, &c](Recorder&) {
            for (int i : c.removed) {
                OvUnRegisterReactor(r[i]);
                // When the actor removes itself, this destroys the recorder whose OnEvent is still
                // on the stack. The copy of the action made there is what keeps this loop's
                // captures valid.
                delete r[i];
                // Null marks the reactor as gone for the survivor loop and makes the final delete
                // of this slot do nothing.
                r[i] = nullptr;
            }
        };
        OvSendEvent(u"e", nullptr, 0);
        EXPECT_EQ(g_log, c.expected);

        g_log.clear();
        Lines survivors;
        for (Recorder* p : r) {
            if (p) {
                // Without this the second send would run the removals again and change the
                // registry under test.
                p->action = nullptr;
                survivors.push_back(p->Id() + ":e");
            }
        }
        OvSendEvent(u"e", nullptr, 0); // the registry is intact afterwards
        EXPECT_EQ(g_log, survivors);
        // The destructors unregister the survivors, which leaves the registry empty for the next
        // case.
        for (Recorder* p : r)
            delete p;
    }
}

TEST_F(EventBus, EventSentFromAHandlerIsDeliveredBeforeTheOuterGoesOn) {
    Recorder a("A"), b("B");
    a.action = [](Recorder& self) {
        // The inner event reaches A as well, so without this test A would send without end.
        if (Narrow(self.lastName) == "outer")
            OvSendEvent(u"inner", nullptr, 0);
    };
    OvRegisterReactor(&a);
    OvRegisterReactor(&b);
    OvSendEvent(u"outer", nullptr, 0);
    // B sees the inner event before the outer one, although the outer was sent first.
    EXPECT_EQ(g_log, (Lines{"A:outer", "A:inner", "B:inner", "B:outer"}));
    OvUnRegisterReactor(&a);
    OvUnRegisterReactor(&b);
}

TEST_F(EventBus, ProcessingFromAHandlerDeliversTheQueueBeforeTheOuterGoesOn) {
    Recorder a("A"), b("B");
    a.action = [](Recorder& self) {
        if (Narrow(self.lastName) == "p1")
            OvProcessPostEvents(); // p1 is the outer call's own; p2 is still queued
        else if (Narrow(self.lastName) == "sent")
            OvProcessPostEvents();
    };
    OvRegisterReactor(&a);
    OvRegisterReactor(&b);
    OvPostEvent(u"p1", nullptr, 0);
    OvPostEvent(u"p2", nullptr, 0);
    OvProcessPostEvents();
    // p1 leaves the queue before its delivery begins, so the nested call finds only p2. B gets p2
    // first, then p1 when the outer delivery resumes.
    EXPECT_EQ(g_log, (Lines{"A:p1", "A:p2", "B:p2", "B:p1"}));

    g_log.clear();
    OvPostEvent(u"queued", nullptr, 0);
    OvSendEvent(u"sent", nullptr, 0);
    EXPECT_EQ(g_log, (Lines{"A:sent", "A:queued", "B:queued", "B:sent"}));
    OvUnRegisterReactor(&a);
    OvUnRegisterReactor(&b);
}

// A nested delivery that unregisters entries must keep the outer delivery's
// position valid as well as its own.
TEST_F(EventBus, NestedDeliveryUnregisteringEntriesKeepsTheOuterOnTrack) {
    Recorder a("A"), b("B"), c("C");
    a.action = [](Recorder& self) {
        if (Narrow(self.lastName) == "outer")
            OvSendEvent(u"inner", nullptr, 0);
    };
    b.action = [&](Recorder& self) {
        if (Narrow(self.lastName) == "inner") {
            OvUnRegisterReactor(&a); // the outer's current entry
            OvUnRegisterReactor(&b); // the inner's current entry
        }
    };
    OvRegisterReactor(&a);
    OvRegisterReactor(&b);
    OvRegisterReactor(&c);
    OvSendEvent(u"outer", nullptr, 0);
    // Inner goes to A and then B, which removes both. The inner walk must go on from B's removed
    // entry and the outer from A's, and both arrive at C. B gets no "outer", having left the
    // registry before the outer walk reached it.
    EXPECT_EQ(g_log, (Lines{"A:outer", "A:inner", "B:inner", "C:inner", "C:outer"}));
    OvUnRegisterReactor(&c);
}

TEST_F(EventBus, HandlerThatThrowsLeavesTheBusUsable) {
    Recorder a("A"), b("B");
    a.action = [](Recorder&) { throw std::runtime_error("handler failed"); };
    OvRegisterReactor(&a);
    OvRegisterReactor(&b);
    EXPECT_THROW(OvSendEvent(u"sent", nullptr, 0), std::runtime_error);
    OvPostEvent(u"posted", nullptr, 0);
    // If the event stayed queued after the exception, TearDown would deliver it to the probe and
    // fail.
    EXPECT_THROW(OvProcessPostEvents(), std::runtime_error); // the popped event is still freed

    g_log.clear();
    a.action = nullptr;
    OvUnRegisterReactor(&a); // would write through a stale delivery if one were left behind
    OvSendEvent(u"after", nullptr, 0);
    EXPECT_EQ(g_log, Lines{"B:after"});
    OvUnRegisterReactor(&b);
}

TEST_F(EventBus, SendAllocatesOnlyTheNameAndPostOnlyTheEventAndItsNode) {
    // The counts below hold only if the library's allocations go through the operator new defined
    // at the end of this file.
    OV_SKIP_UNLESS_LIBRARY_NEW_IS_REPLACEABLE();
    // A plain counter stands in for Recorder, whose logging builds strings and would add
    // allocations of its own to the counts.
    struct Counter : OvEventReactor {
        void OnEvent(const char16_t*, void*) override { ++calls; }
        int calls = 0;
    } a, b;
    OvRegisterReactor(&a);
    OvRegisterReactor(&b);

    g_allocations = 0;
    g_counting = true;
    OvSendEvent(u"a name long enough to need storage of its own", nullptr, 0);
    g_counting = false;
    // One allocation for two receivers: the cost of a send does not grow with the number of
    // reactors.
    EXPECT_EQ(g_allocations, 1);
    EXPECT_EQ(a.calls + b.calls, 2);

    g_allocations = 0;
    g_counting = true;
    OvPostEvent(u"posted", nullptr, 0);
    g_counting = false;
    EXPECT_EQ(g_allocations, 3); // the event, its name's storage, the queue node

    g_allocations = 0;
    g_counting = true;
    // A now has two entries, which the total of calls below depends on.
    OvRegisterReactor(&a);
    g_counting = false;
    EXPECT_EQ(g_allocations, 1); // the registry node

    OvProcessPostEvents();
    // Two calls came from the send; the posted event adds three, for the entries A, B and A.
    EXPECT_EQ(a.calls + b.calls, 5);
    OvUnRegisterReactor(&a);
    OvUnRegisterReactor(&b);
}

} // namespace

// The replacements stay out of line, so that the compiler does not see free()
// meet a pointer from new where it inlines them.
__attribute__((noinline)) void* operator new(std::size_t size) {
    if (g_counting)
        ++g_allocations;
    // malloc(0) may return null, which would be taken for a failure, so a request for no bytes
    // asks for one.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

// Forwards to the single form, so array allocations are counted once and fail in the same way.
__attribute__((noinline)) void* operator new[](std::size_t size) { return operator new(size); }
// Every block comes from malloc above, so each form of delete has to end in free, which accepts
// null.
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p) noexcept { std::free(p); }
// The size is ignored, since free needs only the pointer.
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
