// SPDX-License-Identifier: MIT
#include "OvRtClass.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// A small hierarchy declared the way callers declare theirs.
class Shape : public OvRxRunTimeClass {
    // This macro takes no class name, and Shape's descriptor is defined below with a null factory,
    // so Shape answers type queries but cannot be created through its descriptor.
    OV_DECLARE_RUNTIME_CLASS()
};

class Circle : public OvRxDynCreateClass {
    OV_DECLARE_DYNCREATE_CLASS(Circle)
    OvRxDynCreateClass* InitObject() override {
        // Nothing else sets the flag, so true proves that InitObject ran; a Circle constructed
        // directly keeps false.
        m_bInitialised = true;
        return this;
    }
    bool m_bInitialised = false;
};

// Created through a factory whose InitObject hands out another object.
class Proxy : public OvRxDynCreateClass {
    OV_DECLARE_DYNCREATE_CLASS(Proxy)
    OvRxDynCreateClass* InitObject() override {
        // The object that the factory made ends here. No member may be touched after this line,
        // and the caller must go on with the returned pointer, not the one it called through.
        delete this;
        return new Circle;
    }
};

class Ring : public Circle {
    OV_DECLARE_DYNCREATE_CLASS(Ring)
};

// Each descriptor takes a name, an id, a factory and the addresses of its base descriptors. Bases
// are defined before the classes that list them, so each is constructed before its address is
// passed on.
OvRxClassInfo Shape::s_classInfo("Shape", 100, nullptr, &OvRxRunTimeClass::GetStaticCI());
// Shape is listed as a second base although the C++ class does not derive from it. Queries follow
// this list, not the language's inheritance, so a true answer for Shape does not permit a cast to
// Shape.
OvRxClassInfo Circle::s_classInfo("Circle", 101, &Circle::NewObject,
                                  &OvRxDynCreateClass::GetStaticCI(), &Shape::GetStaticCI());
OvRxClassInfo Proxy::s_classInfo("Proxy", 102, &Proxy::NewObject,
                                 &OvRxDynCreateClass::GetStaticCI());
OvRxClassInfo Ring::s_classInfo("Ring", 103, &Ring::NewObject, &Circle::GetStaticCI());

} // namespace

TEST(OvRxRunTimeClass, RootDescriptors) {
    OvRxRunTimeClass r;
    OvRxDynCreateClass d;
    EXPECT_STREQ(r.GetClassName(), "OvRxRunTimeClass");
    EXPECT_EQ(r.GetClassID(), 0);
    EXPECT_STREQ(d.GetClassName(), "OvRxDynCreateClass");
    EXPECT_EQ(d.GetClassID(), 1);
    EXPECT_EQ(r.GetCI(), &OvRxRunTimeClass::s_classInfo);
    EXPECT_EQ(&OvRxDynCreateClass::GetStaticCI(), &OvRxDynCreateClass::s_classInfo);

    const OvRxClassInfo& dci = OvRxDynCreateClass::GetStaticCI();
    EXPECT_EQ(dci.GetBaseClassInfo(0), &OvRxRunTimeClass::GetStaticCI());
    EXPECT_EQ(dci.GetBaseClassInfo(1), nullptr);
    EXPECT_EQ(OvRxRunTimeClass::GetStaticCI().GetBaseClassInfo(0), nullptr);
    // Outside 0 to 4 there is no base.
    EXPECT_EQ(dci.GetBaseClassInfo(5), nullptr);
    EXPECT_EQ(dci.GetBaseClassInfo(-1), nullptr);
}

TEST(OvRxRunTimeClass, TypeAndAncestryQueries) {
    OvRxRunTimeClass r;
    OvRxDynCreateClass d;
    const OvRxClassInfo* rci = &OvRxRunTimeClass::GetStaticCI();
    const OvRxClassInfo* dci = &OvRxDynCreateClass::GetStaticCI();

    // IsClassOf accepts the object's own class and its ancestors, IsTypeOf the exact class alone.
    // Ancestry runs one way: a root object is not of the derived class.
    EXPECT_TRUE(d.IsClassOf(rci));
    EXPECT_FALSE(d.IsTypeOf(rci));
    EXPECT_TRUE(d.IsTypeOf(dci));
    EXPECT_FALSE(r.IsClassOf(dci));
    EXPECT_TRUE(r.IsClassOf(rci));

    EXPECT_TRUE(d.IsClassOf("OvRxRunTimeClass"));
    EXPECT_TRUE(d.IsClassOf("OvRxDynCreateClass"));
    EXPECT_FALSE(d.IsTypeOf("OvRxRunTimeClass"));
    EXPECT_TRUE(d.IsTypeOf("OvRxDynCreateClass"));
    // Names compare byte by byte, terminator included, without case folding.
    for (const char* other : {"ovrxdyncreateclass", "OvRxDynCreate", "OvRxDynCreateClassX", ""})
        EXPECT_FALSE(d.IsClassOf(other)) << other;
    // The cast picks the name overload, since a bare nullptr would fit the descriptor pointer as
    // well. A null name matches nothing.
    EXPECT_FALSE(d.IsTypeOf(static_cast<const char*>(nullptr)));

    OvRxDynCreateClass other;
    EXPECT_TRUE(d.IsSameClass(other));
    EXPECT_FALSE(d.IsSameClass(r));
}

TEST(OvRxClassInfo, FirstNullBaseEndsTheList) {
    OvRxClassInfo a("A", 10, nullptr);
    OvRxClassInfo b("B", 11, nullptr);
    // Slot 0 holds a, slot 1 is null and slot 2 holds b. The walk stops at slot 1, so b is found
    // neither by pointer nor by name.
    OvRxClassInfo x("X", 12, nullptr, &a, nullptr, &b);
    EXPECT_TRUE(x.IsClassOf(&a));
    EXPECT_FALSE(x.IsClassOf(&b));
    EXPECT_FALSE(x.IsClassOf("B"));
    EXPECT_TRUE(x.IsClassOf("A"));
    EXPECT_EQ(x.NewObject(), nullptr);
}

TEST(OvRxClassInfo, WalksEveryBaseDepthFirst) {
    OvRxClassInfo root("Root", 0, nullptr);
    OvRxClassInfo left("Left", 1, nullptr, &root);
    OvRxClassInfo mid("Mid", 2, nullptr);
    OvRxClassInfo deep("Deep", 3, nullptr, &mid);
    OvRxClassInfo b2("B2", 4, nullptr), b3("B3", 5, nullptr), b4("B4", 6, nullptr, &deep);
    // All five slots are filled, so no null ends the list and the walk must stop by count. Mid is
    // reachable twice, directly and through B4 and Deep.
    OvRxClassInfo all("All", 7, nullptr, &left, &b2, &b3, &mid, &b4);
    for (const OvRxClassInfo* ci : {&root, &left, &mid, &deep, &b2, &b3, &b4, &all})
        EXPECT_TRUE(all.IsClassOf(ci)) << ci->GetClassName();
    EXPECT_TRUE(all.IsClassOf("Deep"));
    EXPECT_TRUE(all.IsClassOf("Root"));
    EXPECT_EQ(all.GetBaseClassInfo(4), &b4);
    EXPECT_FALSE(left.IsClassOf(&all));
}

TEST(OvRxDynCreateClass, FactoriesCreateObjects) {
    EXPECT_EQ(OvRxRunTimeClass::GetStaticCI().NewObject(), nullptr);

    std::unique_ptr<OvRxDynCreateClass> p(OvRxDynCreateClass::GetStaticCI().NewObject());
    ASSERT_NE(p, nullptr);
    OvRxDynCreateClass other;
    EXPECT_TRUE(p->IsSameClass(other));

    std::unique_ptr<OvRxDynCreateClass> c(Circle::GetStaticCI().NewObject());
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->IsTypeOf(&Circle::GetStaticCI()));
    EXPECT_TRUE(static_cast<Circle*>(c.get())->m_bInitialised);

    // The factory hands out what InitObject returns.
    std::unique_ptr<OvRxDynCreateClass> q(Proxy::GetStaticCI().NewObject());
    EXPECT_TRUE(q->IsTypeOf("Circle"));
}

TEST(OvRxRunTimeClass, CallerClassesJoinTheHierarchy) {
    Ring ring;
    // Asking through a reference to the root shows that the answers come from the object's real
    // class, not from the static type.
    const OvRxRunTimeClass& obj = ring;
    EXPECT_STREQ(obj.GetClassName(), "Ring");
    EXPECT_EQ(obj.GetClassID(), 103);
    for (const char* name : {"Ring", "Circle", "Shape", "OvRxDynCreateClass", "OvRxRunTimeClass"})
        EXPECT_TRUE(obj.IsClassOf(name)) << name;
    EXPECT_FALSE(obj.IsClassOf("Proxy"));
    EXPECT_TRUE(obj.IsClassOf(&Shape::GetStaticCI()));
    EXPECT_FALSE(obj.IsTypeOf(&Circle::GetStaticCI()));

    Shape shape;
    EXPECT_FALSE(shape.IsClassOf(&OvRxDynCreateClass::GetStaticCI()));
    EXPECT_FALSE(shape.IsSameClass(ring));

    Ring copy(ring);
    copy = ring;
    EXPECT_TRUE(copy.IsSameClass(ring));
}
