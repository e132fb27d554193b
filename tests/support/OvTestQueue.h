// SPDX-License-Identifier: MIT
// OvTestQueue.h - a minimal OvQuene over std::vector for tests of the
// find-all operations, independent of the list queues.
//
//   OvTestQueue<std::int32_t> hits;
//   a.Find(x, hits, 0, -1);
//   EXPECT_EQ(hits.items, (std::vector<std::int32_t>{0, 2}));

#ifndef ORVANBASE_TESTS_OVTESTQUEUE_H
#define ORVANBASE_TESTS_OVTESTQUEUE_H

#include "containers/OvQuene.h"

#include <cstdint>
#include <vector>

template <class T>
class OvTestQueue : public OvQuene<T> {
public:
    explicit OvTestQueue(std::int32_t maxLength = -1) : OvQuene<T>(maxLength) {}
    virtual ~OvTestQueue() = default;

    void Reset() override { items.clear(); }
    std::int32_t GetLength() const override { return std::int32_t(items.size()); }
    T& operator[](std::int32_t i) override { return items[std::size_t(i)]; }
    bool PeekHead(T& out) override { return !items.empty() && (out = items.front(), true); }
    bool PeekTail(T& out) override { return !items.empty() && (out = items.back(), true); }
    bool Push(const T& x) override {
        if (this->IsFull())
            return false;
        items.push_back(x);
        return true;
    }
    bool Pop(T& out) override {
        if (items.empty())
            return false;
        out = items.front();
        items.erase(items.begin());
        return true;
    }

    std::vector<T> items; ///< head first
};

#endif // ORVANBASE_TESTS_OVTESTQUEUE_H
