/*
 * Checks what Object::Instantiate carries from a template to its copy: field values and children
 * are copied, references to things inside the template are turned to their counterparts in the
 * copy, and references to things outside keep their target. Templates are plain local objects that
 * stay inactive, while the copies belong to the running engine, so each test makes its TestEngine
 * first. Linker supplies the references to follow, and Holder a component that cannot be copied.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

class Linker : public Behaviour {
public:
    // The three reference fields cover an object, a component and a list, so that the remapping is
    // checked for each form.
    Ref<SceneObject> target;
    Ref<Linker> peer;
    std::vector<Ref<SceneObject>> many;
    float speed = 1.0f;
};

// Owns something unique: it cannot be copied.
class Holder : public Behaviour {
public:
    std::unique_ptr<int> resource = std::make_unique<int>(7);
};

}  // namespace

namespace {
PELLAR_COMPONENT(Linker) {
    t.Field("target", &Linker::target);
    t.Field("peer", &Linker::peer);
    t.Field("many", &Linker::many);
    t.Field("speed", &Linker::speed);
}
PELLAR_COMPONENT(Holder) {}
}  // namespace

TEST(Instantiate, LeavesOutAndNamesAComponentThatCannotBeCopied) {
    testing_support::TestEngine t;
    SceneObject templ("Vault");
    templ.AddComponent<Holder>();
    // The speed differs from its default of 1, so a Linker that was newly made instead of copied
    // would show.
    templ.AddComponent<Linker>()->speed = 2.0f;
    SceneObject* copy = Object::Instantiate(templ);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Holder>(), nullptr) << "no default-constructed stand-in";
    ASSERT_NE(copy->GetComponent<Linker>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Linker>()->speed, 2.0f);
    EXPECT_EQ(t.Log().Count("Instantiate: Holder of \"Vault\" cannot be copied"), 1);
}

TEST(Instantiate, CopiesHierarchyAndRemapsInternalReferencesOnly) {
    testing_support::TestEngine t;
    SceneObject* outside = SceneObject::Create("Outside");

    // A template: root with a child; root's linker points at the child, at the child's linker,
    // and at an object outside the template.
    SceneObject templ("Enemy");
    auto child = std::make_unique<SceneObject>("Eye");
    // The raw pointer is taken before AddChild moves the owner away; the child object itself stays
    // where it is, so the pointer remains good.
    SceneObject* eye = child.get();
    templ.GetTransform().SetLocalPosition({1, 2, 3});
    Linker* rootLinker = templ.AddComponent<Linker>();
    Linker* eyeLinker = eye->AddComponent<Linker>();
    templ.AddChild(std::move(child));
    rootLinker->target = eye;
    rootLinker->peer = eyeLinker;
    // One inside and one outside target in the same list show that each element is decided on its
    // own.
    rootLinker->many = {eye, outside};
    rootLinker->speed = 4.0f;

    SceneObject* copy = Object::Instantiate(templ);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->Id(), templ.Id());
    EXPECT_EQ(copy->name, "Enemy");
    EXPECT_EQ(copy->GetTransform().LocalPosition(), Vector3(1, 2, 3));
    ASSERT_EQ(copy->Children().size(), 1u);
    SceneObject* copiedEye = copy->Children()[0].get();

    auto* l = copy->GetComponent<Linker>();
    ASSERT_NE(l, nullptr);
    EXPECT_NE(l, rootLinker);
    EXPECT_EQ(l->speed, 4.0f);
    EXPECT_EQ(l->target.Get(), copiedEye) << "a reference inside the template points at the copy";
    EXPECT_EQ(l->peer.Get(), copiedEye->GetComponent<Linker>());
    ASSERT_EQ(l->many.size(), 2u);
    EXPECT_EQ(l->many[0].Get(), copiedEye);
    EXPECT_EQ(l->many[1].Get(), outside) << "a reference outside the template stays";
    // The template itself is untouched and gets no engine calls.
    EXPECT_EQ(rootLinker->target.Get(), eye);
    EXPECT_FALSE(templ.ActiveInHierarchy());
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_TRUE(l->IsActiveAndEnabled());
}

TEST(Instantiate, TwoCopiesAreIndependent) {
    testing_support::TestEngine t;
    SceneObject templ("T");
    // A template that refers to itself must give copies that each refer to themselves, not to the
    // template or to one another.
    templ.AddComponent<Linker>()->target = &templ;
    SceneObject* a = Object::Instantiate(templ);
    SceneObject* b = Object::Instantiate(templ);
    EXPECT_EQ(a->GetComponent<Linker>()->target.Get(), a);
    EXPECT_EQ(b->GetComponent<Linker>()->target.Get(), b);
    Object::Destroy(a);
    // Destroy is deferred, so a frame has to pass before a is really gone and b can be seen to be
    // unaffected.
    t.Frames(1);
    EXPECT_EQ(b->GetComponent<Linker>()->target.Get(), b);
}
