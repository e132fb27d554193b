/// \class OvXListBlocks
/// The block index of a long indexed list (a detail of OvXList).
///
/// The node index of OvXList records the node at every 25th position, so an
/// insertion or removal re-points every entry behind it: O(length / 25) node
/// reads per change, which makes filing n objects in a random order O(n^2).
/// A list whose index no caller reads directly (the graph's) may keep its
/// positions here instead: the list's nodes in order, in chunks of at most
/// kChunk node pointers, with a Fenwick tree over the chunks' counts. The node
/// at any position is found in O(log chunks) without walking the list; an
/// insertion or removal moves at most kChunk pointers and updates O(log chunks)
/// tree entries; a full chunk is split in two, which rebuilds the tree
/// (O(chunks), once every kChunk / 2 insertions into it at most).
///
/// The object derives from the list's node type only so that the list can
/// keep it in its node index, whose entries are node pointers; it is never
/// linked into the list.

#ifndef ORVANBASE_CONTAINERS_OVXLISTBLOCKS_H
#define ORVANBASE_CONTAINERS_OVXLISTBLOCKS_H

#include "containers/OvListNode.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace ov_detail {

template <class T>
struct OvXListBlocks : OvListNode<T> {
    using Node = OvListNode<T>;

    static constexpr std::int32_t kChunk = 64;     ///< nodes a chunk holds at most
    static constexpr std::int32_t kChunkFill = 32; ///< nodes per chunk after a build

    /// A run of consecutive nodes of the list, in order.
    struct Chunk {
        std::int32_t count = 0;
        Node* nodes[kChunk];
    };

    OvXListBlocks() : OvListNode<T>() {}

    /// Chunks of kChunkFill nodes over the length nodes from first (the list's node at 0).
    /// When it cannot allocate, it leaves no chunks: the list then walks, and builds
    /// again at its next insertion or removal.
    void Build(Node* first, std::int32_t length) {
        Clear();
        try {
            for (std::int32_t p = 0; p < length; ++p, first = first->m_pNext) {
                if (chunks.empty() || chunks.back()->count == kChunkFill)
                    chunks.push_back(std::make_unique<Chunk>());
                Chunk& c = *chunks.back();
                c.nodes[c.count++] = first;
            }
            BuildTree();
        } catch (...) {
            Clear();
            throw;
        }
    }

    /// No chunks.
    void Clear() {
        chunks.clear();
        tree.clear();
    }

    bool IsEmpty() const { return chunks.empty(); }

    /// Room for one more chunk and a spare one, so that recording an insertion cannot fail
    /// after the node is linked.
    void Reserve() {
        chunks.reserve(chunks.size() + 1);
        tree.reserve(chunks.size() + 2);
        if (!spare)
            spare = std::make_unique<Chunk>();
    }

    /// The node at position i, 0 <= i < the list's length.
    Node* At(std::int32_t i) const {
        std::size_t c;
        std::int32_t k;
        Locate(i, c, k);
        return chunks[c]->nodes[k];
    }

    /// Records node x, linked at position p of a list that now holds length nodes.
    /// first is the list's node at 0.
    void Inserted(Node* x, std::int32_t p, std::int32_t length, Node* first) {
        if (chunks.empty() || length == 1) {
            Build(first, length);
            return;
        }
        // x goes behind the node at p - 1, in that node's chunk; at the front, before
        // the node at 0.
        std::size_t c;
        std::int32_t k;
        Locate(p == 0 ? 0 : p - 1, c, k);
        if (p > 0)
            ++k;
        if (chunks[c]->count == kChunk) {
            SplitChunk(c);
            if (k > kChunk / 2) {
                ++c;
                k -= kChunk / 2;
            }
        }
        Chunk& chunk = *chunks[c];
        for (std::int32_t j = chunk.count; j > k; --j)
            chunk.nodes[j] = chunk.nodes[j - 1];
        chunk.nodes[k] = x;
        ++chunk.count;
        AddToTree(c, 1);
    }

    /// Records that the node at position p is about to leave the list, which then holds
    /// length nodes. Returns true when so many chunks are empty or thin that the list
    /// should Build again once the node has gone.
    bool Removing(std::int32_t p, std::int32_t length) {
        if (chunks.empty())
            return true;
        std::size_t c;
        std::int32_t k;
        Locate(p, c, k);
        Chunk& chunk = *chunks[c];
        --chunk.count;
        for (std::int32_t j = k; j < chunk.count; ++j)
            chunk.nodes[j] = chunk.nodes[j + 1];
        AddToTree(c, -1);
        return std::int64_t(chunks.size()) * kChunkFill > 4 * std::int64_t(length) + kChunk;
    }

private:
    static std::size_t LowBit(std::size_t j) { return j & (~j + 1); }

    /// Chunk c and the index k in it of position i.
    void Locate(std::int32_t i, std::size_t& c, std::int32_t& k) const {
        std::size_t pos = 0;
        std::int32_t rest = i;
        std::size_t step = 1;
        while (step * 2 <= chunks.size())
            step *= 2;
        for (; step > 0; step /= 2)
            if (pos + step <= chunks.size() && tree[pos + step] <= rest) {
                pos += step;
                rest -= tree[pos];
            }
        c = pos;
        k = rest;
    }

    /// Fenwick tree over the chunks' counts, 1-based.
    void BuildTree() {
        tree.assign(chunks.size() + 1, 0);
        for (std::size_t j = 1; j <= chunks.size(); ++j) {
            tree[j] += chunks[j - 1]->count;
            const std::size_t up = j + LowBit(j);
            if (up <= chunks.size())
                tree[up] += tree[j];
        }
    }

    void AddToTree(std::size_t c, std::int32_t delta) {
        for (std::size_t j = c + 1; j < tree.size(); j += LowBit(j))
            tree[j] += delta;
    }

    /// Moves the upper half of full chunk c into a new chunk behind it (the spare one
    /// Reserve made, so that nothing is allocated here).
    void SplitChunk(std::size_t c) {
        std::unique_ptr<Chunk> upper = std::move(spare);
        Chunk& lower = *chunks[c];
        upper->count = 0;
        for (std::int32_t j = kChunk / 2; j < lower.count; ++j)
            upper->nodes[upper->count++] = lower.nodes[j];
        lower.count = kChunk / 2;
        chunks.insert(chunks.begin() + static_cast<std::ptrdiff_t>(c + 1), std::move(upper));
        BuildTree();
    }

    std::vector<std::unique_ptr<Chunk>> chunks;
    std::vector<std::int32_t> tree; ///< Fenwick tree over the chunks' counts (tree[0] unused)
    std::unique_ptr<Chunk> spare;   ///< allocated ahead by Reserve for SplitChunk
};

} // namespace ov_detail

#endif // ORVANBASE_CONTAINERS_OVXLISTBLOCKS_H
