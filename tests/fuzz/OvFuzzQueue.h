// SPDX-License-Identifier: MIT
// OvFuzzQueue.h - a queue over a vector, into which the fuzz targets let the
// find-all operations push their positions, independent of the list queues.

#ifndef ORVANBASE_TESTS_FUZZ_OVFUZZQUEUE_H
#define ORVANBASE_TESTS_FUZZ_OVFUZZQUEUE_H

#include "containers/OvQuene.h"

#include <cstdint>
#include <vector>

class VectorQueue : public OvQuene<std::int32_t> {
public:
    virtual ~VectorQueue() = default;
    void Reset() override { items.clear(); }
    std::int32_t GetLength() const override { return std::int32_t(items.size()); }
    std::int32_t& operator[](std::int32_t i) override { return items[std::size_t(i)]; }
    bool PeekHead(std::int32_t& out) override {
        if (items.empty())
            return false;
        out = items.front();
        return true;
    }
    bool PeekTail(std::int32_t& out) override {
        if (items.empty())
            return false;
        out = items.back();
        return true;
    }
    bool Push(const std::int32_t& x) override {
        items.push_back(x);
        return true;
    }
    bool Pop(std::int32_t& out) override {
        if (items.empty())
            return false;
        out = items.front();
        items.erase(items.begin());
        return true;
    }

    std::vector<std::int32_t> items; ///< head first
};

#endif // ORVANBASE_TESTS_FUZZ_OVFUZZQUEUE_H
