/*
 * Clones a scene object tree in two passes. CopyNode builds the new nodes and components and
 * records old slot index to new id in the map; Remap then walks the finished copy and passes that
 * map to each field that has a remap function. Instantiate attaches the result to the parent, or
 * to the active scene's roots when no parent is given.
 */
#include "engine/core/ObjectCopier.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace engine {

std::unique_ptr<SceneObject> ObjectCopier::CopyNode(const SceneObject& original, IdRemap& map) {
    auto copy = std::make_unique<SceneObject>(original.name);
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->activeSelf = original.activeSelf;
    copy->transform.CopyLocalFrom(original.transform);
    // The slot index alone is enough as key, since the originals stay alive during the copy and no
    // two live objects share a slot.
    map[original.Id().index] = copy->Id();
    for (const auto& c : original.components) {
        const ComponentType* type = ComponentRegistry::Instance().TypeOf(*c);
        if (!type) {
            Log::Error("Instantiate: a component of \"" + original.name + "\" has no registered type and is left out");
            continue;
        }
        if (!type->copy) {
            Log::Error("Instantiate: " + type->name + " of \"" + original.name +
                       "\" cannot be copied (the type has no copy constructor) and is left out of the copy");
            continue;
        }
        std::unique_ptr<Component> cc = type->copy(*c);
        map[c->Id().index] = cc->Id();
        cc->owner = copy.get();
        copy->components.push_back(std::move(cc));
    }
    for (const auto& child : original.children) {
        std::unique_ptr<SceneObject> cc = CopyNode(*child, map);
        cc->parent = copy.get();
        copy->children.push_back(std::move(cc));
    }
    return copy;
}

namespace {
void Remap(SceneObject& o, const IdRemap& map) {
    for (const auto& c : o.Components()) {
        const ComponentType* type = ComponentRegistry::Instance().TypeOf(*c);
        if (!type) continue;
        for (const auto& f : type->fields)
            if (f.remap) f.remap(*c, map);
    }
    for (const auto& child : o.Children()) Remap(*child, map);
}
}  // namespace

std::unique_ptr<SceneObject> ObjectCopier::Copy(const SceneObject& original) {
    IdRemap map;
    std::unique_ptr<SceneObject> copy = CopyNode(original, map);
    // Only now does the map hold every new id: a field in the first child may refer to a later
    // sibling that did not exist while the first was copied.
    Remap(*copy, map);
    return copy;
}

SceneObject* Object::Instantiate(const SceneObject& original, SceneObject* parent) {
    std::unique_ptr<SceneObject> copy = ObjectCopier::Copy(original);
    if (parent) return parent->AddChild(std::move(copy));
    SceneManager* sm = SceneManager::Current();
    // Without a scene manager the copy has no home, and the unique_ptr destroys it on return.
    if (!sm) return nullptr;
    return sm->GetActiveScene()->AddRoot(std::move(copy));
}

}  // namespace engine
