// SPDX-License-Identifier: MIT
// OvFuzzRtClass.cpp - fuzzing of the class descriptors on random hierarchies.
//
// The input builds up to 16 descriptors, each with up to five bases among the
// descriptors built before it (so the hierarchy is acyclic, with diamonds and
// repeated bases), names drawn from a small set (equal names on distinct
// classes, the empty name) and an optional factory. A model of the hierarchy
// (the base lists and the names) answers every question by its own walk; the
// descriptors must agree: IsTypeOf and IsClassOf by descriptor and by name,
// GetBaseClassInfo at every index, and the objects the factories create.

#include "OvFuzz.h"
#include "OvRtClass.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kMaxClasses = 16;

const char* const kNames[] = {"Shape",   "Circle",           "Shape", "", "Square",
                              "Circle2", "OvRxRunTimeClass", "shape"};
constexpr int kNameCount = int(sizeof kNames / sizeof *kNames);

/// An object a factory creates, counted so that every one is deleted.
class Made : public OvRxDynCreateClass {
public:
    Made() { ++live; }
    ~Made() override { --live; }
    inline static int live = 0;
};
OvRxDynCreateClass* MakeOne() { return (new Made)->InitObject(); }

// The descriptors' walk is depth first without memory, so it visits a class
// once per path to it; a class's bases are cut short where its paths would
// pass this bound, which keeps every query fast on diamond-heavy hierarchies.
constexpr long kMaxPaths = 4096;

struct ModelClass {
    std::vector<int> bases; ///< indices of earlier classes, or -1 for the root descriptor
    int name = 0;           ///< index into kNames
    bool factory = false;
    long paths = 1; ///< classes the depth-first walk visits from here, repeats counted
};

/// True when target is c or an ancestor of c (an index, -1 for the root, -2 for none).
bool ModelIsClassOf(const std::vector<ModelClass>& m, int c, int target) {
    if (c == target)
        return true;
    if (c < 0)
        return false;
    for (int b : m[std::size_t(c)].bases)
        if (ModelIsClassOf(m, b, target))
            return true;
    return false;
}

bool ModelHasName(const std::vector<ModelClass>& m, int c, const char* name) {
    const char* own = c < 0 ? "OvRxRunTimeClass" : kNames[m[std::size_t(c)].name];
    if (std::strcmp(own, name) == 0)
        return true;
    if (c < 0)
        return false;
    for (int b : m[std::size_t(c)].bases)
        if (ModelHasName(m, b, name))
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    OvFuzzInput in(data, size);
    const int count = in.Range(1, kMaxClasses);
    std::vector<ModelClass> model(static_cast<std::size_t>(count));
    std::vector<std::unique_ptr<OvRxClassInfo>> infos;
    OvRxClassInfo* root = &OvRxRunTimeClass::GetStaticCI();
    auto info = [&](int i) { return i < 0 ? root : infos[std::size_t(i)].get(); };

    for (int c = 0; c < count; ++c) {
        ModelClass& mc = model[std::size_t(c)];
        const int bases = in.Range(0, 5);
        OvRxClassInfo* b[5] = {};
        for (int k = 0; k < bases; ++k) {
            const int base = in.Range(-1, c - 1); // -1: the root descriptor
            const long more = base < 0 ? 1 : model[std::size_t(base)].paths;
            if (mc.paths + more > kMaxPaths)
                break;
            mc.paths += more;
            mc.bases.push_back(base);
            b[k] = info(base);
        }
        mc.name = in.Range(0, kNameCount - 1);
        mc.factory = in.Bool();
        infos.push_back(std::make_unique<OvRxClassInfo>(
            kNames[mc.name], c + 1, mc.factory ? &MakeOne : nullptr, b[0], b[1], b[2], b[3], b[4]));
        OV_FUZZ_TRACE("class %d %s bases %zu factory %d\n", c, kNames[mc.name], mc.bases.size(),
                      int(mc.factory));
    }

    while (!in.Done()) {
        const int c = in.Range(0, count - 1);
        const OvRxClassInfo& ci = *infos[std::size_t(c)];
        const ModelClass& mc = model[std::size_t(c)];
        OV_FUZZ_CHECK(ci.GetClassID() == c + 1 && ci.GetClassName() == kNames[mc.name]);
        switch (in.Byte() % 5) {
        case 0: { // by descriptor, including the root and a descriptor of no hierarchy here
            const int t = in.Range(-2, count - 1);
            const OvRxClassInfo* target = t == -2 ? &OvRxDynCreateClass::GetStaticCI() : info(t);
            OV_FUZZ_CHECK(ci.IsTypeOf(target) == (t == c));
            OV_FUZZ_CHECK(ci.IsClassOf(target) == ModelIsClassOf(model, c, t));
            break;
        }
        case 1: { // by name
            const char* name = kNames[in.Range(0, kNameCount - 1)];
            OV_FUZZ_CHECK(ci.IsTypeOf(name) == (std::strcmp(kNames[mc.name], name) == 0));
            OV_FUZZ_CHECK(ci.IsClassOf(name) == ModelHasName(model, c, name));
            break;
        }
        case 2: // the base list, and null outside it
            for (int i = -3; i <= 7; ++i) {
                const bool inside = i >= 0 && i < int(mc.bases.size());
                OV_FUZZ_CHECK(ci.GetBaseClassInfo(i) ==
                              (inside ? info(mc.bases[std::size_t(i)]) : nullptr));
            }
            break;
        case 3: { // the factory's object answers for its own class, not the descriptor's
            std::unique_ptr<OvRxDynCreateClass> obj(ci.NewObject());
            OV_FUZZ_CHECK((obj != nullptr) == mc.factory);
            if (obj) {
                OV_FUZZ_CHECK(obj->IsTypeOf(&OvRxDynCreateClass::GetStaticCI()));
                OV_FUZZ_CHECK(obj->IsClassOf(root) && !obj->IsTypeOf(&ci));
            }
            break;
        }
        default: { // every pair once
            for (int t = -1; t < count; ++t)
                OV_FUZZ_CHECK(ci.IsClassOf(info(t)) == ModelIsClassOf(model, c, t));
            break;
        }
        }
    }
    OV_FUZZ_CHECK(Made::live == 0);
    return 0;
}
