// SPDX-License-Identifier: MIT
#include "OvGraph.h"

#include "OvContainers.h"
#include "OvGraphTestTypes.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using Arcs = std::vector<OvGraphArc*>;

std::vector<int> NodeKeys(OvGraph& g) {
    std::vector<int> v;
    for (std::int32_t i = 0; i < g.GetNodeNum(); ++i)
        v.push_back(static_cast<KeyNode*>(g[i])->m_nKey);
    return v;
}

std::vector<int> ArcKeys(OvGraph& g) {
    std::vector<int> v;
    for (std::int32_t i = 0; i < g.GetArcNum(); ++i)
        v.push_back(static_cast<KeyArc*>(g(i))->m_nKey);
    return v;
}

KeyNode* NodeAt(OvGraph& g, std::int32_t i) { return static_cast<KeyNode*>(g[i]); }

/// Every filed arc is listed at both its ends, which are filed nodes; every
/// arc listed at a filed node is a filed arc naming it.
void ExpectConsistent(OvGraph& g) {
    std::vector<OvGraphNode*> nodes;
    for (std::int32_t i = 0; i < g.GetNodeNum(); ++i)
        nodes.push_back(g[i]);
    auto filed = [&](OvGraphNode* n) {
        for (OvGraphNode* m : nodes)
            if (m == n)
                return true;
        return false;
    };
    for (std::int32_t i = 0; i < g.GetArcNum(); ++i) {
        OvGraphArc* a = g(i);
        ASSERT_TRUE(a->IsValid());
        EXPECT_TRUE(filed(a->GetNode(0)));
        EXPECT_TRUE(filed(a->GetNode(1)));
        EXPECT_GE(a->GetNode(0)->FindArc(a), 0);
        EXPECT_GE(a->GetNode(1)->FindArc(a), 0);
    }
    for (OvGraphNode* n : nodes)
        for (std::int32_t k = 0; k < n->GetArcNum(); ++k) {
            OvGraphArc* a = n->GetArc(k);
            EXPECT_TRUE(a->GetNode(0) == n || a->GetNode(1) == n);
            EXPECT_GE(g.Find(*a), 0);
        }
}

class OvGraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        nodes0 = KeyNode::live;
        arcs0 = KeyArc::live;
    }
    void TearDown() override {
        EXPECT_EQ(KeyNode::live, nodes0);
        EXPECT_EQ(KeyArc::live, arcs0);
    }
    int Nodes() const { return KeyNode::live - nodes0; }
    int ArcsAlive() const { return KeyArc::live - arcs0; }

    /// Files nodes with the given keys and connects arc keys[k] from node
    /// from[k] to node to[k] (indices into keys).
    void Build(OvGraph& g, std::vector<int> keys, std::vector<std::vector<int>> arcs) {
        std::vector<KeyNode*> made;
        for (int k : keys) {
            made.push_back(new KeyNode(k));
            g << made.back();
        }
        for (auto& a : arcs)
            g << new KeyArc(a[0], made[a[1]], made[a[2]]);
    }

    int nodes0 = 0;
    int arcs0 = 0;
};

} // namespace

TEST_F(OvGraphTest, NotCopyable) {
    static_assert(!std::is_copy_constructible_v<OvGraph>);
    static_assert(!std::is_copy_assignable_v<OvGraph>);
}

TEST_F(OvGraphTest, FilesNodesSortedAndMergesEqualOnes) {
    OvGraph g;
    EXPECT_EQ(g << new KeyNode(5), 0);
    EXPECT_EQ(g << new KeyNode(1), 0);
    EXPECT_EQ(g << new KeyNode(3), 1);
    EXPECT_EQ(NodeKeys(g), (std::vector<int>{1, 3, 5}));

    // A second node with key 3 that holds arcs: merged into the filed one.
    KeyNode* first = NodeAt(g, 1);
    auto* twin = new KeyNode(3);
    auto* other = new KeyNode(9);
    auto* a = new KeyArc(1, twin, other);
    auto* b = new KeyArc(2, other, twin);
    a->Connect();
    b->Connect();
    EXPECT_EQ(g << twin, 1);
    EXPECT_EQ(g.GetNodeNum(), 3);
    EXPECT_EQ(Nodes(), 4); // twin is gone; other is not filed
    EXPECT_EQ(first->Arcs(), (Arcs{a, b}));
    EXPECT_EQ(a->GetNode(0), first);
    EXPECT_EQ(b->GetNode(1), first);

    EXPECT_EQ(g << other, 3);
    EXPECT_EQ(g << a, 0);
    EXPECT_EQ(g << b, 1);
    ExpectConsistent(g);
    EXPECT_EQ(g.Find(KeyNode(3)), 1);
    EXPECT_EQ(g.Find(KeyNode(4)), -1);
    EXPECT_EQ(g.Find(KeyArc(2)), 1);
    EXPECT_EQ(g.Find(KeyArc(7)), -1);
}

TEST_F(OvGraphTest, FilesArcsSortedAndDeletesRedundantOnes) {
    OvGraph g;
    Build(g, {1, 2}, {{20, 0, 1}, {10, 1, 0}});
    EXPECT_EQ(ArcKeys(g), (std::vector<int>{10, 20}));
    KeyNode* n1 = NodeAt(g, 0);
    KeyNode* n2 = NodeAt(g, 1);
    EXPECT_EQ(n1->GetArcNum(), 2);

    EXPECT_EQ(g << new KeyArc(20, n1, n2), 1);
    EXPECT_EQ(g.GetArcNum(), 2);
    EXPECT_EQ(ArcsAlive(), 2);
    EXPECT_EQ(n1->GetArcNum(), 2);
    ExpectConsistent(g);
}

TEST_F(OvGraphTest, CreateFilesBothEndsMergingEqualOnes) {
    OvGraph g;
    EXPECT_EQ(g.Create(new KeyArc(1, new KeyNode(1), new KeyNode(2))), 0);
    EXPECT_EQ(g.Create(new KeyArc(2, new KeyNode(2), new KeyNode(3))), 1);
    EXPECT_EQ(NodeKeys(g), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Nodes(), 3);
    EXPECT_EQ(NodeAt(g, 1)->GetArcNum(), 2);

    // Two distinct but equal ends become one node and a closed arc.
    EXPECT_EQ(g.Create(new KeyArc(3, new KeyNode(7), new KeyNode(7))), 2);
    EXPECT_EQ(g.GetNodeNum(), 4);
    EXPECT_TRUE(g(2)->IsClosed());
    EXPECT_EQ(g(2)->GetNode(0), NodeAt(g, 3));
    EXPECT_EQ(NodeAt(g, 3)->GetArcNum(), 1);

    // One node object at both ends is filed once.
    auto* self = new KeyNode(8);
    EXPECT_EQ(g.Create(new KeyArc(4, self, self)), 3);
    EXPECT_EQ(g[4], self);
    EXPECT_TRUE(g(3)->IsClosed());
    EXPECT_EQ(Nodes(), 5);

    // A redundant arc is deleted, its nodes merged away.
    EXPECT_EQ(g.Create(new KeyArc(1, new KeyNode(1), new KeyNode(2))), 0);
    EXPECT_EQ(Nodes(), 5);
    EXPECT_EQ(ArcsAlive(), 4);
    ExpectConsistent(g);
}

TEST_F(OvGraphTest, UnConnectClearAndReset) {
    OvGraph g;
    Build(g, {1, 2, 3}, {{1, 0, 1}, {2, 1, 2}, {3, 2, 0}});

    g.UnConnect();
    EXPECT_EQ(g.GetNodeNum(), 3);
    EXPECT_EQ(g.GetArcNum(), 3);
    for (std::int32_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(g[i]->IsAloneNode());
        EXPECT_FALSE(g(i)->IsValid());
    }
    g.Reset();
    EXPECT_EQ(g.GetNodeNum(), 0);
    EXPECT_EQ(g.GetArcNum(), 0);
    EXPECT_EQ(Nodes(), 0);
    EXPECT_EQ(ArcsAlive(), 0);

    Build(g, {1, 2, 3}, {{1, 0, 1}, {2, 1, 2}});
    g.ClearArc();
    EXPECT_EQ(g.GetNodeNum(), 3);
    EXPECT_EQ(ArcsAlive(), 0);
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(g[i]->IsAloneNode());

    g.Reset();
    Build(g, {1, 2, 3}, {{1, 0, 1}, {2, 1, 2}});
    g.ClearNode();
    EXPECT_EQ(g.GetArcNum(), 2);
    EXPECT_EQ(Nodes(), 0);
    for (std::int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(g(i)->GetNode(0), nullptr);
        EXPECT_EQ(g(i)->GetNode(1), nullptr);
    }
}

TEST_F(OvGraphTest, DeletingOneNodeOrArc) {
    OvGraph g;
    Build(g, {1, 2, 3}, {{1, 0, 1}, {2, 1, 2}});
    KeyNode* n1 = NodeAt(g, 0);
    KeyNode* n3 = NodeAt(g, 2);
    g.DelNode(1);
    EXPECT_EQ(NodeKeys(g), (std::vector<int>{1, 3}));
    EXPECT_EQ(g.GetArcNum(), 2); // the arcs stay filed with a null end
    EXPECT_EQ(g(0)->GetNode(0), n1);
    EXPECT_EQ(g(0)->GetNode(1), nullptr);
    EXPECT_EQ(g(1)->GetNode(0), nullptr);
    EXPECT_EQ(g(1)->GetNode(1), n3);

    g.DelArc(0);
    EXPECT_EQ(ArcKeys(g), (std::vector<int>{2}));
    EXPECT_TRUE(n1->IsAloneNode());
    EXPECT_EQ(n3->GetArcNum(), 1);
    // Indices that name nothing do nothing.
    g.DelNode(-1);
    g.DelNode(2);
    g.DelArc(1);
    EXPECT_EQ(g.GetNodeNum(), 2);
    EXPECT_EQ(g.GetArcNum(), 1);
    EXPECT_EQ(g[2], nullptr); // reading past the end neither grows nor crashes
    EXPECT_EQ(g(-1), nullptr);
    EXPECT_EQ(g.GetNodeNum(), 2);
}

TEST_F(OvGraphTest, CheckNodeMergesAChangedNodeIntoItsEqual) {
    OvGraph g;
    // Node 5 has the arcs 10, 30 and 40; node 1 has arc 20.
    Build(g, {1, 5, 7, 8, 9}, {{40, 1, 2}, {10, 3, 1}, {30, 1, 4}, {20, 0, 2}});
    KeyNode* survivor = NodeAt(g, 0);
    KeyNode* n7 = NodeAt(g, 2);
    KeyNode* n8 = NodeAt(g, 3);
    ASSERT_EQ(NodeAt(g, 1)->GetArcNum(), 3);

    NodeAt(g, 1)->m_nKey = 1;
    EXPECT_EQ(g.CheckNode(1, nullptr), 0);
    EXPECT_EQ(NodeKeys(g), (std::vector<int>{1, 7, 8, 9}));
    EXPECT_EQ(Nodes(), 4);
    EXPECT_EQ(g.GetArcNum(), 4);
    std::vector<int> keys;
    for (OvGraphArc* a : survivor->Arcs())
        keys.push_back(static_cast<KeyArc*>(a)->m_nKey);
    EXPECT_EQ(keys, (std::vector<int>{10, 20, 30, 40})); // in the survivor's order
    EXPECT_EQ(g(0)->GetNode(0), n8);
    EXPECT_EQ(g(0)->GetNode(1), survivor);
    EXPECT_EQ(g(3)->GetNode(0), survivor);
    EXPECT_EQ(g(3)->GetNode(1), n7);
    ExpectConsistent(g);

    // A node that still compares as before stays where it is.
    EXPECT_EQ(g.CheckNode(n8, nullptr), 2);
    EXPECT_EQ(g[2], n8);
    ExpectConsistent(g);
}

TEST(OvGraphCheck, CheckNodeMergeWithArcsOrderedByTheirEnds) {
    // The loose node (9, 9) has three arcs; moved onto (1, 1) it merges, and
    // its arcs, whose order reads their ends, are filed again one by one
    // while the others still wait in the arc list.
    OvGraph g;
    g.Create(new AngleArc(1, 1, 0, 0));
    for (const auto& to : {std::pair<int, int>{0, 0}, {2, 0}, {0, 2}})
        g.Create(new AngleArc(9, 9, to.first, to.second));
    ASSERT_EQ(g.GetArcNum(), 4);
    const std::int32_t loose = g.Find(PointNode(9, 9));
    static_cast<PointNode*>(g[loose])->m_nX = 1;
    static_cast<PointNode*>(g[loose])->m_nY = 1;

    const std::int32_t kept = g.CheckNode(loose, nullptr);
    EXPECT_EQ(kept, g.Find(PointNode(1, 1)));
    EXPECT_EQ(g.GetNodeNum(), 4);
    EXPECT_EQ(g.GetArcNum(), 3); // the arc to (0, 0) now repeats a filed one
    OvGraphNode* centre = g[kept];
    std::vector<std::pair<int, int>> around;
    for (std::int32_t i = 0; i < centre->GetArcNum(); ++i) {
        const auto* n = static_cast<PointNode*>(centre->GetArc(i)->GetOtherNode(centre));
        around.emplace_back(n->m_nX, n->m_nY);
    }
    EXPECT_EQ(around, (std::vector<std::pair<int, int>>{{0, 2}, {0, 0}, {2, 0}}));
    ExpectConsistent(g);
}

TEST_F(OvGraphTest, CheckNodeReportsArcsFiledElsewhere) {
    for (bool report : {true, false}) {
        OvGraph g;
        Build(g, {1, 2, 3}, {{10, 0, 1}, {20, 1, 2}});
        KeyNode* n2 = NodeAt(g, 1);
        KeyNode* n3 = NodeAt(g, 2);
        auto* stray = new KeyArc(15, n2, n3); // connected, never filed
        stray->Connect();
        ASSERT_EQ(n2->GetArcNum(), 3);

        OvDynArray<OvGraphArc*> found;
        found.Append(nullptr); // kept: the array is not emptied
        EXPECT_EQ(g.CheckNode(1, report ? &found : nullptr), 1);
        EXPECT_EQ(found.GetLength(), report ? 2 : 1);
        if (report) {
            EXPECT_EQ(found.GetAt(1), stray);
        }
        EXPECT_EQ(n2->FindArc(stray), -1); // left disconnected, still naming its ends
        EXPECT_EQ(n3->FindArc(stray), -1);
        EXPECT_EQ(stray->GetNode(0), n2);
        EXPECT_EQ(stray->GetNode(1), n3);
        EXPECT_EQ(n2->GetArcNum(), 2);
        ExpectConsistent(g);
        delete stray;
    }
}

TEST_F(OvGraphTest, CheckArcRefilesAnArc) {
    OvGraph g;
    Build(g, {1, 2}, {{10, 0, 1}, {20, 0, 1}, {30, 1, 0}});
    KeyNode* n1 = NodeAt(g, 0);
    OvGraphArc* a20 = g(1);
    EXPECT_EQ(g.CheckArc(1), 1); // unchanged: same place, still connected
    EXPECT_EQ(g(1), a20);
    ExpectConsistent(g);

    static_cast<KeyArc*>(a20)->m_nKey = 40; // now last, here and at its nodes
    EXPECT_EQ(g.CheckArc(1), 2);
    EXPECT_EQ(ArcKeys(g), (std::vector<int>{10, 30, 40}));
    EXPECT_EQ(n1->Arcs(), (Arcs{g(0), g(1), a20}));
    ExpectConsistent(g);

    static_cast<KeyArc*>(a20)->m_nKey = 10; // equal to another: deleted
    EXPECT_EQ(g.CheckArc(2), 0);
    EXPECT_EQ(ArcKeys(g), (std::vector<int>{10, 30}));
    EXPECT_EQ(ArcsAlive(), 2);
    EXPECT_EQ(n1->GetArcNum(), 2);
    ExpectConsistent(g);

    EXPECT_EQ(g.CheckArc(g(1)), 1);
}

TEST_F(OvGraphTest, RefusesWhatItCannotFile) {
    OvGraph g;
    Build(g, {1, 2}, {{10, 0, 1}});
    KeyNode* n1 = NodeAt(g, 0);
    KeyNode* n2 = NodeAt(g, 1);
    OvGraphArc* a = g(0);
    auto unchanged = [&] {
        EXPECT_EQ(g.GetNodeNum(), 2);
        EXPECT_EQ(g.GetArcNum(), 1);
        EXPECT_EQ(g[0], n1);
        EXPECT_EQ(g(0), a);
        ExpectConsistent(g);
    };

    KeyNode absent(5);
    KeyArc absentArc(50);
    for (std::int32_t i : {-1, 2, 100})
        EXPECT_EQ(g.CheckNode(i, nullptr), -1) << i;
    for (std::int32_t i : {-1, 1, 100})
        EXPECT_EQ(g.CheckArc(i), -1) << i;
    EXPECT_EQ(g.CheckNode(&absent, nullptr), -1);
    EXPECT_EQ(g.CheckNode(static_cast<OvGraphNode*>(nullptr), nullptr), -1);
    EXPECT_EQ(g.CheckArc(&absentArc), -1);
    EXPECT_EQ(g.CheckArc(static_cast<OvGraphArc*>(nullptr)), -1);
    unchanged();

    EXPECT_EQ(g << static_cast<OvGraphNode*>(nullptr), -1);
    EXPECT_EQ(g << static_cast<OvGraphArc*>(nullptr), -1);
    EXPECT_EQ(g << n1, -1); // filed already: not merged into itself
    EXPECT_EQ(g << a, -1);
    EXPECT_EQ(g.Create(nullptr), -1);
    unchanged();

    // Create: a null end, a filed end, or a filed arc.
    struct Case {
        OvGraphNode* start;
        OvGraphNode* end;
    };
    for (Case c : {Case{nullptr, nullptr}, Case{new KeyNode(3), nullptr}, Case{n1, new KeyNode(4)},
                   Case{new KeyNode(4), n2}}) {
        auto* arc = new KeyArc(60, c.start, c.end);
        EXPECT_EQ(g.Create(arc), -1);
        unchanged();
        delete arc; // refused, so still the caller's (a second delete would show), and so are its
                    // new ends
        for (OvGraphNode* n : {c.start, c.end})
            if (n && n != n1 && n != n2)
                delete n;
    }
    EXPECT_EQ(g.Create(a), -1);
    unchanged();
}

TEST_F(OvGraphTest, RefusesFiledObjectsWhateverTheirKeyIsNow) {
    // Filed objects whose keys changed: a search by key finds another object or none,
    // yet filing them again would merge and delete them while listed, or list them twice.
    OvGraph g;
    Build(g, {1, 2, 3}, {{10, 0, 1}, {20, 1, 2}});
    KeyNode* n1 = NodeAt(g, 0);
    KeyArc* a10 = static_cast<KeyArc*>(g(0));
    auto unchanged = [&] {
        EXPECT_EQ(g.GetNodeNum(), 3);
        EXPECT_EQ(g.GetArcNum(), 2);
        EXPECT_EQ(Nodes(), 3);
        EXPECT_EQ(ArcsAlive(), 2);
    };
    for (int key : {3, 99}) { // now equal to another filed node, now unique
        n1->m_nKey = key;
        EXPECT_EQ(g << n1, -1) << key;
        unchanged();
    }
    for (int key : {20, 99}) {
        a10->m_nKey = key;
        EXPECT_EQ(g << a10, -1) << key;
        unchanged();
    }
    auto* fresh = new KeyArc(30, n1, new KeyNode(7));
    EXPECT_EQ(g.Create(fresh), -1); // a filed end, whatever its key
    OvGraphNode* loose = fresh->GetNode(1);
    delete fresh; // the arc leaves its ends first
    delete loose;
    unchanged();
    n1->m_nKey = 1;
    a10->m_nKey = 10;
    ExpectConsistent(g);

    // A filed object belongs to its graph: another graph refuses it too, and a copy of
    // it is a new object that files as usual.
    OvGraph other;
    EXPECT_EQ(other << n1, -1);
    EXPECT_EQ(other.GetNodeNum(), 0);
    EXPECT_EQ(other << new KeyNode(*n1), 0);
    EXPECT_EQ(other.GetNodeNum(), 1);
}

TEST_F(OvGraphTest, ReFilingAMovedNodeByTheIndexTakenBeforeTheMove) {
    // The header's example: the index is taken while the key is still the filed one.
    OvGraph g;
    Build(g, {1, 5, 9}, {{10, 0, 1}, {20, 1, 2}});
    KeyNode* moved = NodeAt(g, 2);
    std::int32_t i = g.Find(*moved);
    moved->m_nKey = 5; // now equal to the node at index 1
    i = g.CheckNode(i, nullptr);
    EXPECT_EQ(i, 1);
    EXPECT_EQ(NodeKeys(g), (std::vector<int>{1, 5}));
    EXPECT_EQ(Nodes(), 2);
    ExpectConsistent(g);
    // Taken off and filed again by the check, the survivor is still refused a second filing.
    EXPECT_EQ(g << g[i], -1);
    EXPECT_EQ(g.CheckNode(i, nullptr), 1);
    EXPECT_EQ(g.CheckArc(0), 0);
    EXPECT_EQ(g << g(0), -1);
    ExpectConsistent(g);
}

TEST_F(OvGraphTest, DestructionDeletesEverythingOnce) {
    {
        OvGraph g;
        Build(g, {1, 2, 3, 4}, {{1, 0, 1}, {2, 1, 2}, {3, 2, 3}, {4, 3, 0}, {5, 0, 0}});
        EXPECT_EQ(Nodes(), 4);
        EXPECT_EQ(ArcsAlive(), 5);
    }
    EXPECT_EQ(Nodes(), 0);
    EXPECT_EQ(ArcsAlive(), 0);
}

TEST_F(OvGraphTest, ManyNodesStaySortedAndFindable) {
    OvGraph g;
    for (int k = 0; k < 200; ++k)
        g << new KeyNode((k * 37) % 200);
    ASSERT_EQ(g.GetNodeNum(), 200);
    for (int k = 0; k < 200; ++k)
        EXPECT_EQ(g.Find(KeyNode(k)), k);
    for (int k = 0; k < 199; ++k)
        EXPECT_TRUE(*g[k] < *g[k + 1]);
}
