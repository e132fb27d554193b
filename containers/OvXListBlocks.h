// SPDX-License-Identifier: MIT
/// \class OvXListBlocks
/// The block index of a long indexed list (a detail of OvXList).
///
/// The node index of OvXList records the node at every 25th position, so an
/// insertion or removal re-points every entry behind it: O(length / 25) node
/// reads per change, which makes filing n objects in a random order O(n^2).
/// A list whose index no caller reads directly (the graph's) may keep its
/// positions here instead: a counted B-tree whose leaves hold the list's node
/// pointers in order, at most kLeaf to a leaf, and whose inner boxes hold at
/// most kFan children with the number of nodes under each. The node at any
/// position is found by one descent, O(log length), and the path of the last
/// descent is remembered, so the closing probes of a binary search climb and
/// descend only a level or two. For pointer and arithmetic elements a leaf
/// keeps a copy of each element beside its node pointer: a search compares the
/// copy once it has checked it against the node, so a probe does not wait for
/// the node to arrive; a write that bypasses the index only fails the check,
/// and the copy is renewed from the node.
/// An insertion moves at most kLeaf pointers and adds one to each count on its
/// path; a full box splits in two, which touches only the boxes on the path.
/// A removal never allocates: an emptied box goes, and two neighbours that fit
/// in half a box are merged.
///
/// Failure: nothing here allocates once the list is changing. Reserve stocks the
/// boxes that recording one insertion can need before the node is linked;
/// removals, truncation and reordering allocate nothing; Build makes a whole
/// new tree before it replaces the old one (Adopt), so a failed Build leaves
/// the index as it was.
///
/// Invariant: the leaves, left to right, hold exactly the list's nodes in list
/// order; every inner count is the number of nodes under that child; no box is
/// empty; the tree is empty exactly when the list is.
///
/// The object derives from the list's node type only so that the list can
/// keep it in its node index, whose entries are node pointers; it is never
/// linked into the list.

#ifndef ORVANBASE_CONTAINERS_OVXLISTBLOCKS_H
#define ORVANBASE_CONTAINERS_OVXLISTBLOCKS_H

#include "containers/OvListNode.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace ov_detail {

template <class T>
struct OvXListBlocks : OvListNode<T> {
    using Node = OvListNode<T>;

    static constexpr std::int32_t kLeaf = 64;     ///< node pointers a leaf holds at most
    static constexpr std::int32_t kFan = 32;      ///< children an inner box holds at most
    static constexpr std::int32_t kLeafFill = 48; ///< nodes per leaf after a build
    static constexpr std::int32_t kFanFill = 24;  ///< children per inner box after a build
    /// Boxes below the root on a path, at most. Neighbouring boxes hold more than half
    /// a box between them, so every level has at least a quarter of kFan per box on
    /// average; 2^31 nodes need far fewer levels.
    static constexpr int kMaxHeight = 24;

    struct Box {
        std::int32_t count = 0; ///< nodes (leaf) or children (inner) held
        Box* link = nullptr;    ///< the next box of its level, only while Build runs
    };
    /// Whether a leaf keeps a copy of each node's element beside its pointer.
    static constexpr bool kHints = std::is_pointer_v<T> || std::is_arithmetic_v<T>;
    struct HintedSlot {
        Node* node;
        T hint; ///< the node's element when it was recorded; a later write leaves it stale
    };
    struct PlainSlot {
        Node* node;
    };
    using Slot = std::conditional_t<kHints, HintedSlot, PlainSlot>;
    struct Leaf : Box {
        Slot slots[kLeaf];
    };
    struct Inner : Box {
        std::int32_t size[kFan]; ///< nodes under each child
        Box* kid[kFan];
    };

    /// A tree and nothing else, freed with it; Build makes one aside.
    struct Tree {
        Box* root = nullptr;
        int height = 0; ///< inner levels above the leaves
        std::int32_t total = 0;

        Tree() = default;
        Tree(const Tree&) = delete;
        Tree& operator=(const Tree&) = delete;
        ~Tree() { Free(); }
        void Free() {
            FreeBox(root, height);
            root = nullptr;
            height = 0;
            total = 0;
        }
    };

    OvXListBlocks() : OvListNode<T>() {}
    OvXListBlocks(const OvXListBlocks&) = delete;
    OvXListBlocks& operator=(const OvXListBlocks&) = delete;
    ~OvXListBlocks() {
        delete spareLeaf;
        for (int j = 0; j < spareInners; ++j)
            delete spareInner[j];
    }

    /// A new tree over the length nodes from first (the list's node at 0, then m_pNext),
    /// followed by the moreLength nodes from more, made aside: on allocation failure it
    /// throws and this index stays as it was.
    static void Build(Tree& out, Node* first, std::int32_t length, Node* more = nullptr,
                      std::int32_t moreLength = 0) {
        out.Free();
        const std::int32_t total = length + moreLength;
        if (total <= 0)
            return;
        if (length == 0)
            first = more;
        // Level by level from the leaves; the boxes of one level are chained while the
        // level above is built, so nothing but boxes is allocated, and every box made so
        // far belongs to a chain that frees it on failure.
        struct Chain {
            Box* head = nullptr;
            Box* tail = nullptr;
            int height = 0;
            ~Chain() {
                while (head) {
                    Box* next = Next(head, height);
                    FreeBox(head, height);
                    head = next;
                }
            }
        } chain;
        std::int32_t boxes = 0;
        for (std::int32_t p = 0; p < total;) {
            Leaf* leaf = new Leaf;
            leaf->count = 0;
            for (; leaf->count < kLeafFill && p < total; ++p) {
                leaf->slots[leaf->count++] = Of(first);
                first = p + 1 == length ? more : first->m_pNext;
            }
            Append(chain, leaf);
            ++boxes;
        }
        while (boxes > 1) {
            Chain upper;
            upper.height = chain.height + 1;
            std::int32_t made = 0;
            while (chain.head) {
                Inner* in = new Inner;
                in->count = 0;
                Append(upper, in);
                ++made;
                for (; in->count < kFanFill && chain.head; ++in->count) {
                    Box* b = chain.head;
                    chain.head = Next(b, chain.height);
                    SetNext(b, chain.height, nullptr);
                    in->kid[in->count] = b;
                    in->size[in->count] = Sum(b, chain.height);
                }
            }
            chain.tail = nullptr;
            Swap(chain, upper);
            boxes = made;
        }
        out.root = chain.head;
        out.height = chain.height;
        out.total = total;
        chain.head = chain.tail = nullptr;
    }

    /// Replaces this index by tree, which is left empty. Never fails.
    void Adopt(Tree& made) {
        Forget();
        std::swap(tree.root, made.root);
        std::swap(tree.height, made.height);
        std::swap(tree.total, made.total);
        made.Free();
    }

    /// Build, then Adopt: throws with the index as it was, or records the new nodes.
    void Rebuild(Node* first, std::int32_t length) {
        Tree made;
        Build(made, first, length);
        Adopt(made);
    }

    /// No nodes.
    void Clear() {
        Forget();
        tree.Free();
    }

    bool IsEmpty() const { return !tree.root; }
    std::int32_t GetLength() const { return tree.total; }

    /// Boxes enough for recording one insertion, made before the node is linked, so that
    /// Inserted cannot fail.
    void Reserve() {
        if (!spareLeaf) {
            spareLeaf = new Leaf;
            spareLeaf->count = 0;
        }
        while (spareInners < tree.height + 1) {
            spareInner[spareInners] = new Inner;
            spareInner[spareInners]->count = 0;
            ++spareInners;
        }
    }

    /// The node at position i, 0 <= i < the list's length. The path of the last
    /// descent is kept, so a position near the last one climbs only as far as the
    /// box that holds both: the closing probes of a binary search cost a leaf read.
    Node* At(std::int32_t i) const {
        int l = 0;
        if (!walked) {
            l = tree.height;
            finger[l] = tree.root;
            fingerStart[l] = 0;
            fingerSize[l] = tree.total;
            walked = true;
        } else {
            while (l < tree.height && static_cast<std::uint32_t>(i - fingerStart[l]) >=
                                          static_cast<std::uint32_t>(fingerSize[l]))
                ++l;
        }
        std::int32_t rest = i - fingerStart[l];
        for (; l > 0; --l) {
            const Inner* in = static_cast<const Inner*>(finger[l]);
            int k = 0;
            while (rest >= in->size[k]) {
                rest -= in->size[k];
                ++k;
            }
            finger[l - 1] = in->kid[k];
            fingerStart[l - 1] = i - rest;
            fingerSize[l - 1] = in->size[k];
        }
        return static_cast<const Leaf*>(finger[0])->slots[rest].node;
    }

    /// The element at position i for a comparison, read from the copy beside the node's
    /// pointer when it still equals the node's element (then the node need not arrive
    /// before the comparison starts), else from node itself, where the copy is renewed.
    /// node must be the node at i (the list's current node after MoveTo(i)).
    const T& Element(std::int32_t i, Node* node) const {
        if constexpr (kHints) {
            const Slot& slot = SlotAt(i);
            if (slot.node == node && slot.hint == node->m_Data)
                return slot.hint;
            return Renew(i, node);
        } else {
            (void)i;
            return node->m_Data;
        }
    }

    /// Records node x, linked at position p. Needs a Reserve since the last change.
    void Inserted(Node* x, std::int32_t p) {
        Forget();
        if (!tree.root) {
            Leaf* leaf = TakeLeaf();
            leaf->count = 1;
            leaf->slots[0] = Of(x);
            tree.root = leaf;
            tree.height = 0;
            tree.total = 1;
            return;
        }
        // Down to the leaf that holds the node at p - 1 (x goes behind it), or the first
        // leaf when p is 0.
        Inner* path[kMaxHeight];
        int slot[kMaxHeight];
        Box* b = tree.root;
        std::int32_t rest = p;
        for (int h = tree.height; h > 0; --h) {
            Inner* in = static_cast<Inner*>(b);
            int k = 0;
            while (k < in->count - 1 && rest > in->size[k]) {
                rest -= in->size[k];
                ++k;
            }
            path[h - 1] = in;
            slot[h - 1] = k;
            b = in->kid[k];
        }
        ++tree.total;
        Leaf* leaf = static_cast<Leaf*>(b);
        Box* extra = nullptr;
        std::int32_t size = 0, extraSize = 0;
        if (leaf->count < kLeaf) {
            Put(leaf->slots, leaf->count, rest, Of(x));
        } else {
            Leaf* right = TakeLeaf();
            right->count = 0;
            if (rest == kLeaf) { // behind the last node: the full leaf stays full
                right->slots[right->count++] = Of(x);
            } else {
                const std::int32_t half = kLeaf / 2;
                for (std::int32_t j = half; j < kLeaf; ++j)
                    right->slots[right->count++] = leaf->slots[j];
                leaf->count = half;
                if (rest <= half)
                    Put(leaf->slots, leaf->count, rest, Of(x));
                else
                    Put(right->slots, right->count, rest - half, Of(x));
            }
            extra = right;
            size = leaf->count;
            extraSize = right->count;
        }
        for (int l = 0; l < tree.height; ++l) {
            Inner* in = path[l];
            const int s = slot[l];
            if (!extra) {
                ++in->size[s];
                continue;
            }
            in->size[s] = size;
            if (in->count < kFan) {
                PutKid(in, s + 1, extra, extraSize);
                extra = nullptr;
                continue;
            }
            Inner* right = TakeInner();
            const int half = kFan / 2;
            right->count = 0;
            for (int j = half; j < kFan; ++j)
                PushKid(right, in->kid[j], in->size[j]);
            in->count = half;
            if (s + 1 <= half)
                PutKid(in, s + 1, extra, extraSize);
            else
                PutKid(right, s + 1 - half, extra, extraSize);
            extra = right;
            size = Sum(in, l + 1);
            extraSize = Sum(right, l + 1);
        }
        if (extra) { // the root split: a new root above both halves
            Inner* root = TakeInner();
            root->count = 0;
            PushKid(root, tree.root, size);
            PushKid(root, extra, extraSize);
            tree.root = root;
            ++tree.height;
        }
    }

    /// Records that the node at position p is about to leave the list. Never fails.
    void Removing(std::int32_t p) {
        Forget();
        if (!tree.root)
            return;
        Inner* path[kMaxHeight];
        int slot[kMaxHeight];
        Box* b = tree.root;
        std::int32_t rest = p;
        for (int h = tree.height; h > 0; --h) {
            Inner* in = static_cast<Inner*>(b);
            int k = 0;
            while (rest >= in->size[k]) {
                rest -= in->size[k];
                ++k;
            }
            --in->size[k];
            path[h - 1] = in;
            slot[h - 1] = k;
            b = in->kid[k];
        }
        --tree.total;
        Leaf* leaf = static_cast<Leaf*>(b);
        --leaf->count;
        for (std::int32_t j = rest; j < leaf->count; ++j)
            leaf->slots[j] = leaf->slots[j + 1];
        // Bottom up: an emptied box leaves its parent; a box that fits beside a neighbour
        // in half a box is merged into it. Above the first parent left as it was, nothing
        // changes.
        for (int l = 0; l < tree.height; ++l) {
            Inner* in = path[l];
            const int s = slot[l];
            const std::int32_t before = in->count;
            if (in->kid[s]->count == 0) {
                FreeBox(in->kid[s], l);
                DropKid(in, s);
            } else if (in->count > 1) {
                const int left = s + 1 < in->count ? s : s - 1;
                MergeKids(in, left, l);
            }
            if (in->count == before)
                break;
        }
        Shrink();
    }

    /// Keeps the first n nodes and forgets the rest. Never fails.
    void Truncate(std::int32_t n) {
        Forget();
        if (n <= 0) {
            tree.Free();
            return;
        }
        if (n >= tree.total)
            return;
        Inner* path[kMaxHeight];
        int slot[kMaxHeight];
        Box* b = tree.root;
        std::int32_t rest = n - 1;
        for (int h = tree.height; h > 0; --h) {
            Inner* in = static_cast<Inner*>(b);
            int k = 0;
            while (rest >= in->size[k]) {
                rest -= in->size[k];
                ++k;
            }
            path[h - 1] = in;
            slot[h - 1] = k;
            b = in->kid[k];
        }
        static_cast<Leaf*>(b)->count = rest + 1;
        std::int32_t size = rest + 1;
        for (int l = 0; l < tree.height; ++l) {
            Inner* in = path[l];
            const int s = slot[l];
            for (int j = s + 1; j < in->count; ++j)
                FreeBox(in->kid[j], l);
            in->count = s + 1;
            in->size[s] = size;
            size = Sum(in, l + 1);
        }
        tree.total = n;
        Shrink();
    }

    /// Records the same number of nodes anew, from first in list order: for a list that
    /// only reordered its nodes. Never fails.
    void Refill(Node* first) {
        Forget();
        if (tree.root)
            Refill(tree.root, tree.height, first);
    }

    /// True when the leaves hold exactly the length nodes from first and every count is
    /// right: the check of the tests.
    bool Matches(Node* first, std::int32_t length) const {
        if (length != tree.total || (length == 0) != (tree.root == nullptr))
            return false;
        std::int32_t seen = 0;
        return !tree.root || (Matches(tree.root, tree.height, first, seen) && seen == length &&
                              Sum(tree.root, tree.height) == length);
    }

private:
    static Box* Next(const Box* b, int) { return b->link; }
    static void SetNext(Box* b, int, Box* next) { b->link = next; }

    template <class C>
    static void Append(C& chain, Box* b) {
        SetNext(b, chain.height, nullptr);
        if (chain.tail)
            SetNext(chain.tail, chain.height, b);
        else
            chain.head = b;
        chain.tail = b;
    }
    template <class C>
    static void Swap(C& a, C& b) {
        std::swap(a.head, b.head);
        std::swap(a.tail, b.tail);
        std::swap(a.height, b.height);
    }

    /// Nodes under box b, whose children are at height - 1.
    static std::int32_t Sum(const Box* b, int height) {
        if (height == 0)
            return b->count;
        const Inner* in = static_cast<const Inner*>(b);
        std::int32_t s = 0;
        for (int j = 0; j < in->count; ++j)
            s += in->size[j];
        return s;
    }

    static void FreeBox(Box* b, int height) {
        if (!b)
            return;
        if (height == 0) {
            delete static_cast<Leaf*>(b);
            return;
        }
        Inner* in = static_cast<Inner*>(b);
        for (int j = 0; j < in->count; ++j)
            FreeBox(in->kid[j], height - 1);
        delete in;
    }

    static void Put(Slot* slots, std::int32_t& count, std::int32_t at, Slot x) {
        for (std::int32_t j = count; j > at; --j)
            slots[j] = slots[j - 1];
        slots[at] = x;
        ++count;
    }
    static void PutKid(Inner* in, int at, Box* b, std::int32_t size) {
        for (int j = in->count; j > at; --j) {
            in->kid[j] = in->kid[j - 1];
            in->size[j] = in->size[j - 1];
        }
        in->kid[at] = b;
        in->size[at] = size;
        ++in->count;
    }
    static void PushKid(Inner* in, Box* b, std::int32_t size) { PutKid(in, in->count, b, size); }
    static void DropKid(Inner* in, int at) {
        --in->count;
        for (int j = at; j < in->count; ++j) {
            in->kid[j] = in->kid[j + 1];
            in->size[j] = in->size[j + 1];
        }
    }
    /// Moves child left + 1 of in into child left when both fit in half a box.
    static void MergeKids(Inner* in, int left, int height) {
        Box* a = in->kid[left];
        Box* b = in->kid[left + 1];
        if (height == 0) {
            Leaf* la = static_cast<Leaf*>(a);
            Leaf* lb = static_cast<Leaf*>(b);
            if (la->count + lb->count > kLeaf / 2)
                return;
            for (std::int32_t j = 0; j < lb->count; ++j)
                la->slots[la->count++] = lb->slots[j];
            delete lb;
        } else {
            Inner* ia = static_cast<Inner*>(a);
            Inner* ib = static_cast<Inner*>(b);
            if (ia->count + ib->count > kFan / 2)
                return;
            for (int j = 0; j < ib->count; ++j)
                PushKid(ia, ib->kid[j], ib->size[j]);
            delete ib;
        }
        in->size[left] += in->size[left + 1];
        DropKid(in, left + 1);
    }

    /// A root with one child gives way to it; an empty root goes.
    void Shrink() {
        while (tree.height > 0 && tree.root->count == 1) {
            Inner* root = static_cast<Inner*>(tree.root);
            tree.root = root->kid[0];
            --tree.height;
            delete root;
        }
        if (tree.root && tree.root->count == 0)
            tree.Free();
    }

    static void Refill(Box* b, int height, Node*& first) {
        if (height == 0) {
            Leaf* leaf = static_cast<Leaf*>(b);
            for (std::int32_t j = 0; j < leaf->count; ++j, first = first->m_pNext)
                leaf->slots[j] = Of(first);
            return;
        }
        Inner* in = static_cast<Inner*>(b);
        for (int j = 0; j < in->count; ++j)
            Refill(in->kid[j], height - 1, first);
    }

    static bool Matches(const Box* b, int height, Node*& at, std::int32_t& seen) {
        if (b->count <= 0)
            return false;
        if (height == 0) {
            const Leaf* leaf = static_cast<const Leaf*>(b);
            for (std::int32_t j = 0; j < leaf->count; ++j, ++seen, at = at->m_pNext)
                if (leaf->slots[j].node != at)
                    return false;
            return true;
        }
        const Inner* in = static_cast<const Inner*>(b);
        for (int j = 0; j < in->count; ++j) {
            const std::int32_t from = seen;
            if (!Matches(in->kid[j], height - 1, at, seen) || seen - from != in->size[j] ||
                Sum(in->kid[j], height - 1) != in->size[j])
                return false;
        }
        return true;
    }

    /// The slot of position i; after At(i) its leaf is the finger's.
    const Slot& SlotAt(std::int32_t i) const {
        if (!walked || static_cast<std::uint32_t>(i - fingerStart[0]) >=
                           static_cast<std::uint32_t>(fingerSize[0]))
            At(i);
        return static_cast<const Leaf*>(finger[0])->slots[i - fingerStart[0]];
    }
    /// Element's other way, kept out of line so that the usual one is a predicted branch
    /// and not a wait for the node.
#if defined(__GNUC__) || defined(__clang__)
    __attribute__((noinline))
#endif
    const T&
    Renew(std::int32_t i, Node* node) const {
        Slot& slot = const_cast<Slot&>(SlotAt(i));
        if (slot.node == node)
            slot = Of(node);
        return node->m_Data;
    }

    static Slot Of(Node* n) {
        if constexpr (kHints)
            return Slot{n, n->m_Data};
        else
            return Slot{n};
    }

    Leaf* TakeLeaf() {
        Leaf* l = spareLeaf;
        spareLeaf = nullptr;
        return l;
    }
    Inner* TakeInner() { return spareInner[--spareInners]; }
    void Forget() { walked = false; }

    Tree tree;
    Leaf* spareLeaf = nullptr; ///< stocked by Reserve for Inserted
    Inner* spareInner[kMaxHeight + 1] = {};
    int spareInners = 0;
    // The last descent of At, from the leaf (0) up to the root (tree.height): each box with
    // the position of its first node and its number of nodes. Void after a change.
    mutable bool walked = false;
    mutable const Box* finger[kMaxHeight + 1] = {};
    mutable std::int32_t fingerStart[kMaxHeight + 1] = {};
    mutable std::int32_t fingerSize[kMaxHeight + 1] = {};
};

} // namespace ov_detail

#endif // ORVANBASE_CONTAINERS_OVXLISTBLOCKS_H
