// SPDX-License-Identifier: MIT
#include "OvContainers.h"
#include "OvGraph.h"
#include "OvGraphTestTypes.h"
#include "graph/OvAddressOrder.h"

#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <thread>
#include <type_traits>
#include <vector>

namespace {

using Arcs = std::vector<OvGraphArc*>;

Arcs Collect(const OvDynArrayBase<OvGraphArc*>& a) {
    Arcs v;
    for (OvGraphArc* const* p = a.GetFirst(); p; p = a.GetNext(p))
        v.push_back(*p);
    return v;
}

} // namespace

TEST(OvGraphArc, EndsAndTheirTests) {
    OvGraphArc none;
    EXPECT_EQ(none.GetNode(0), nullptr);
    EXPECT_EQ(none.GetNode(1), nullptr);
    EXPECT_FALSE(none.IsValid());
    EXPECT_TRUE(none.IsClosed()); // both null
    EXPECT_EQ(none.GetFlag(), 0);

    OvGraphNode a, b, c;
    OvGraphArc arc(&a, &b);
    EXPECT_TRUE(arc.IsValid());
    EXPECT_FALSE(arc.IsClosed());
    EXPECT_EQ(arc.GetNode(0), &a);
    for (std::int32_t side : {1, 2, -1}) // any side but 0 is the end
        EXPECT_EQ(arc.GetNode(side), &b);
    EXPECT_EQ(arc.GetOtherNode(&a), &b);
    EXPECT_EQ(arc.GetOtherNode(&b), &a);
    EXPECT_EQ(arc.GetOtherNode(&c), &a); // a stranger gets the start
    EXPECT_TRUE(a.IsAloneNode());        // constructing does not connect

    arc.SetNode(7, &a);
    EXPECT_TRUE(arc.IsClosed());
    EXPECT_TRUE(a.IsAloneNode()); // SetNode changes no list
}

TEST(OvGraphArc, ConnectAndUnConnect) {
    OvGraphNode a, b;
    auto* arc = new OvGraphArc(&a, &b);
    arc->Connect();
    EXPECT_EQ(a.FindArc(arc), 0);
    EXPECT_EQ(b.FindArc(arc), 0);
    arc->UnConnect();
    EXPECT_TRUE(a.IsAloneNode());
    EXPECT_TRUE(b.IsAloneNode());
    EXPECT_FALSE(arc->IsValid());

    arc->SetNode(0, &a);
    arc->SetNode(1, &b);
    arc->Connect();
    delete arc; // the destructor disconnects
    EXPECT_TRUE(a.IsAloneNode());
    EXPECT_TRUE(b.IsAloneNode());

    // A loop is listed once and is both out- and in-arc of its node.
    OvGraphArc loop(&a, &a);
    loop.Connect();
    EXPECT_EQ(a.GetArcNum(), 1);
    EXPECT_TRUE(a.IsEndNode());
    OvDynArray<OvGraphArc*> out, in;
    a.GetArcOut(out);
    a.GetArcIn(in);
    EXPECT_EQ(Collect(out), Arcs{&loop});
    EXPECT_EQ(Collect(in), Arcs{&loop});
}

TEST(OvGraphArc, CopiesConnectNothing) {
    OvGraphNode a, b;
    OvGraphArc arc(&a, &b);
    arc.AddFlag(6);
    arc.Connect();
    OvGraphArc copy(arc);
    EXPECT_EQ(copy.GetNode(0), &a);
    EXPECT_EQ(copy.GetNode(1), &b);
    EXPECT_EQ(copy.GetFlag(), 6);
    EXPECT_EQ(a.GetArcNum(), 1);
    OvGraphArc other;
    other = arc;
    EXPECT_EQ(other.GetNode(1), &b);
    EXPECT_EQ(b.GetArcNum(), 1);
    // Neither copy is listed, so destroying them (at scope end) removes nothing.
    copy.SetNode(0, nullptr);
    copy.SetNode(1, nullptr);
    other.SetNode(0, nullptr);
    other.SetNode(1, nullptr);
}

TEST(OvGraphNode, KeepsArcsInCmpArcOrder) {
    KeyNode n(0);
    KeyArc a3(3, &n), a1(1, &n), a2(2, &n), again1(1, &n);
    EXPECT_TRUE(n.AppendArc(&a3));
    EXPECT_TRUE(n.AppendArc(&a1));
    EXPECT_TRUE(n.AppendArc(&a2));
    EXPECT_EQ(n.Arcs(), (Arcs{&a1, &a2, &a3}));
    EXPECT_FALSE(n.AppendArc(&a2));     // the same arc
    EXPECT_FALSE(n.AppendArc(&again1)); // an equal arc
    EXPECT_FALSE(n.AppendArc(nullptr));
    EXPECT_EQ(n.Arcs(), (Arcs{&a1, &a2, &a3}));
    EXPECT_EQ(n.FindArc(&again1), -1);
    EXPECT_EQ(n.FindArc(&a3), 2);

    EXPECT_FALSE(n.RemoveArc(&again1)); // equal is not enough: identity
    const int live = KeyArc::live;
    EXPECT_TRUE(n.RemoveArc(&a2));
    EXPECT_EQ(KeyArc::live, live); // taken out, not deleted
    EXPECT_EQ(n.Arcs(), (Arcs{&a1, &a3}));
    n.ClearArc();
    EXPECT_EQ(a1.GetNode(0), &n); // ClearArc leaves the ends alone
    again1.SetNode(0, nullptr);
}

TEST(OvGraphNode, StartNodeIsTheFilingNodeAndIsRestored) {
    KeyNode n(0), sentinel(9);
    KeyArc a(1, &n), b(2, &n);
    StartNode::Set(&sentinel);
    n.AppendArc(&a);
    KeyArc::seen.clear();
    n.AppendArc(&b);
    ASSERT_FALSE(KeyArc::seen.empty());
    for (OvGraphNode* s : KeyArc::seen)
        EXPECT_EQ(s, &n);
    EXPECT_EQ(StartNode::Get(), &sentinel);

    // Restored also when the comparison throws.
    KeyArc c(3, &n);
    KeyArc::throwOn = 3;
    EXPECT_THROW(n.AppendArc(&c), int);
    KeyArc::throwOn = -1;
    EXPECT_EQ(StartNode::Get(), &sentinel);
    EXPECT_EQ(n.FindArc(&c), -1);
    StartNode::Set(nullptr);
}

TEST(OvGraphNode, StartNodeIsPerThread) {
#if defined(_WIN32) && !defined(OV_STATIC)
    GTEST_SKIP() << "a Windows DLL cannot export thread-local data: one start node per process";
#endif
    // A graph built in another thread neither sees this thread's start node nor leaves
    // its own behind.
    KeyNode mine(0);
    StartNode::Set(&mine);
    OvGraphNode* seenThere = &mine;
    std::vector<OvGraphNode*> duringThere;
    std::thread other([&] {
        seenThere = StartNode::Get();
        KeyNode n(1);
        KeyArc a(1, &n), b(2, &n);
        n.AppendArc(&a);
        KeyArc::seen.clear();
        n.AppendArc(&b);
        duringThere = KeyArc::seen;
        n.ClearArc();
    });
    other.join();
    EXPECT_EQ(seenThere, nullptr);
    ASSERT_FALSE(duringThere.empty());
    for (OvGraphNode* s : duringThere)
        EXPECT_NE(s, &mine);
    EXPECT_EQ(StartNode::Get(), &mine);
    StartNode::Set(nullptr);
}

TEST(OvGraphNode, FilingAsksTheNewArcsOwnComparison) {
    // Arcs of different classes may order differently: the place is the one
    // the arc being filed reports, in every probe of the search.
    KeyNode n(0);
    std::vector<KeyArc*> arcs;
    for (int key : {10, 20, 30, 40, 50, 60, 70}) {
        arcs.push_back(new KeyArc(key, &n));
        n.AppendArc(arcs.back());
    }
    for (int key : {5, 35, 45, 75}) {
        KeyArc fresh(key, &n);
        KeyArc::asked.clear();
        EXPECT_TRUE(n.AppendArc(&fresh));
        ASSERT_FALSE(KeyArc::asked.empty());
        for (const OvGraphArc* a : KeyArc::asked)
            EXPECT_EQ(a, &fresh) << key;
        n.RemoveArc(&fresh);
    }
    n.ClearArc();
    for (KeyArc* a : arcs) {
        a->SetNode(0, nullptr);
        delete a;
    }
}

TEST(OvPushVar, SetsForAScopeAndNests) {
    static_assert(!std::is_copy_constructible_v<OvPushVar<int>>);
    int v = 1;
    {
        OvPushVar<int> outer(v, 2);
        EXPECT_EQ(v, 2);
        {
            OvPushVar<int> inner(v, 3);
            EXPECT_EQ(v, 3);
        }
        EXPECT_EQ(v, 2);
    }
    EXPECT_EQ(v, 1);
}

TEST(OvGraphNode, CyclicNeighbours) {
    KeyNode n(0), lone(1);
    KeyArc a(1, &n), b(2, &n), c(3, &n), x(4, &lone);
    n.AppendArc(&c);
    n.AppendArc(&a);
    n.AppendArc(&b);
    EXPECT_EQ(n.FindNextArc(&a), &b);
    EXPECT_EQ(n.FindNextArc(&b), &c);
    EXPECT_EQ(n.FindNextArc(&c), &a); // wraps
    EXPECT_EQ(n.FindPreArc(&a), &c);  // wraps
    EXPECT_EQ(n.FindPreArc(&c), &b);
    EXPECT_EQ(n.FindNextArc(&x), nullptr); // not listed
    EXPECT_EQ(n.FindPreArc(nullptr), nullptr);
    lone.AppendArc(&x);
    EXPECT_EQ(lone.FindNextArc(&x), nullptr); // one arc
    EXPECT_EQ(lone.FindPreArc(&x), nullptr);
    n.ClearArc();
    lone.ClearArc();
}

TEST(OvGraphNode, UnConnectDetachesThisSideOnly) {
    auto* n = new KeyNode(0);
    KeyNode m(1);
    KeyArc out(1, n, &m), in(2, &m, n), loop(3, n, n);
    out.Connect();
    in.Connect();
    loop.Connect();
    ASSERT_EQ(n->GetArcNum(), 3);
    n->UnConnect();
    EXPECT_TRUE(n->IsAloneNode());
    EXPECT_EQ(out.GetNode(0), nullptr);
    EXPECT_EQ(out.GetNode(1), &m);
    EXPECT_EQ(in.GetNode(0), &m);
    EXPECT_EQ(in.GetNode(1), nullptr);
    EXPECT_FALSE(loop.IsValid());
    EXPECT_EQ(m.Arcs(), (Arcs{&out, &in})); // still listed at the other end

    // The destructor does the same.
    out.SetNode(0, n);
    n->AppendArc(&out);
    delete n;
    EXPECT_EQ(out.GetNode(0), nullptr);
    EXPECT_EQ(m.GetArcNum(), 2);
}

TEST(OvGraphNode, ConbineMovesArcsAndTheirEnds) {
    KeyNode keep(0), gone(1), far(2);
    KeyArc a(1, &keep, &far), b(2, &gone, &far), c(3, &far, &gone), dup(1, &gone, &far),
        loop(4, &gone, &gone);
    for (KeyArc* arc : {&a, &b, &c, &dup, &loop})
        arc->Connect();
    keep.Conbine(&gone);
    EXPECT_TRUE(gone.IsAloneNode());
    EXPECT_EQ(keep.Arcs(), (Arcs{&a, &b, &c, &loop})); // dup equals a: not listed twice
    EXPECT_EQ(b.GetNode(0), &keep);
    EXPECT_EQ(c.GetNode(1), &keep);
    EXPECT_EQ(dup.GetNode(0), &keep);
    EXPECT_EQ(loop.GetNode(0), &keep);
    EXPECT_EQ(loop.GetNode(1), &keep);

    // Merging into itself or from null changes nothing.
    keep.Conbine(&keep);
    keep.Conbine(nullptr);
    EXPECT_EQ(keep.GetArcNum(), 4);
    EXPECT_EQ(a.GetNode(0), &keep);
    dup.SetNode(0, nullptr); // never listed at keep
    far.RemoveArc(&dup);
}

TEST(OvGraphNode, ArcOutAndInAppendBehindWhatIsThere) {
    KeyNode n(0), m(1);
    KeyArc out1(1, &n, &m), in(2, &m, &n), out2(3, &n, &m);
    for (KeyArc* arc : {&out1, &in, &out2})
        arc->Connect();
    OvDynArray<OvGraphArc*> arr;
    arr.Append(&in);
    n.GetArcOut(arr);
    EXPECT_EQ(Collect(arr), (Arcs{&in, &out1, &out2}));
    n.GetArcIn(arr);
    EXPECT_EQ(Collect(arr), (Arcs{&in, &out1, &out2, &in}));
}

TEST(OvGraphNode, CopiesShareArcPointersAndDuplicateNone) {
    KeyNode n(0), m(1);
    n.AddFlag(4);
    KeyArc a(1, &n, &m), b(2, &n, &m);
    a.Connect();
    b.Connect();
    const int arcs = KeyArc::live;
    {
        KeyNode copy(n);
        EXPECT_EQ(copy.GetFlag(), 4);
        EXPECT_EQ(copy.Arcs(), (Arcs{&a, &b}));
        EXPECT_EQ(a.GetNode(0), &n); // the arcs keep naming the source
        EXPECT_EQ(KeyArc::live, arcs);

        KeyNode other(5);
        KeyArc c(3, &other);
        other.AppendArc(&c);
        other = n;
        EXPECT_EQ(other.Arcs(), (Arcs{&a, &b}));
        EXPECT_EQ(c.GetNode(0), &other); // replaced pointer: c itself untouched
        c.SetNode(0, nullptr);
    }
    // Destroying the copies touched neither the arcs nor the source.
    EXPECT_EQ(n.Arcs(), (Arcs{&a, &b}));
    EXPECT_EQ(a.GetNode(0), &n);
    EXPECT_EQ(KeyArc::live, arcs);
}

TEST(OvGraphNode, DefaultComparisonsAreByIdentity) {
    OvGraphNode nodes[3];
    OvGraphArc arcs[3];
    EXPECT_EQ(nodes[1].CmpNode(nodes[1]), 0);
    EXPECT_EQ(nodes[0].CmpNode(nodes[2]), -2); // counted in objects
    EXPECT_GT(nodes[2].CmpNode(nodes[0]), 0);
    EXPECT_TRUE(nodes[0] < nodes[1]);
    EXPECT_TRUE(nodes[0] != nodes[1]);
    EXPECT_EQ(arcs[2].CmpArc(arcs[0]), 2);
    EXPECT_TRUE(arcs[1] > arcs[0]);
    EXPECT_TRUE(arcs[1] == arcs[1]);

    // Objects farther apart than an int counts keep their order and never
    // compare equal (the distance saturates instead of wrapping).
    const auto* low = reinterpret_cast<const OvGraphArc*>(std::uintptr_t{0x550000000000});
    const auto* high = reinterpret_cast<const OvGraphArc*>(std::uintptr_t{0x7f0000000000});
    const auto* wraps = reinterpret_cast<const OvGraphArc*>(
        std::uintptr_t{0x550000000000} + std::uintptr_t{1} * 0x100000000 * sizeof(OvGraphArc));
    EXPECT_EQ(ov_detail::OvAddressOrder(low, high), -INT_MAX);
    EXPECT_EQ(ov_detail::OvAddressOrder(high, low), INT_MAX);
    EXPECT_LT(ov_detail::OvAddressOrder(low, wraps), 0);
}
