/*
 * Resolves what field values in content files refer to and reports failures at their JSON path.
 * SetScope decides what references can find, and Begin starts each value; PushPath and PopPath
 * then move a stack of steps, each a path and the JSON value there, as nested values are read.
 * Fail reads the top of that stack, and both resolvers call it before they return null.
 */
#include "engine/assets/ContentFieldContext.h"

#include <typeindex>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoaderRegistry.h"
#include "engine/assets/LoadReport.h"
#include "engine/core/Component.h"
#include "engine/core/JsonText.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// A null pointer means the path leads to no value in the document, not a JSON null.
std::string Quote(const nlohmann::json* value) {
    return value ? JsonText::Quote(*value) : std::string("nothing");
}
}  // namespace

void ContentFieldContext::SetScope(const std::vector<SceneObject*>* r, std::string kind) {
    roots = r;
    fileKind = std::move(kind);
}

void ContentFieldContext::Begin(const std::string& jsonPath, const nlohmann::json& value, const SceneObject* c) {
    steps.clear();
    // The steps point into the caller's document, which has to stay alive and unchanged while the
    // value is read.
    steps.push_back({jsonPath, &value});
    context = c;
    failed = false;
}

void ContentFieldContext::Fail(const std::string& expected) {
    failed = true;
    const Step* s = steps.empty() ? nullptr : &steps.back();
    std::string message = expected;
    // Only a message that starts with "expected " gets the value appended: "expected a number"
    // becomes "expected a number, got ..." while "no object at ..." stays as it is.
    if (message.rfind("expected ", 0) == 0) message += ", got " + Quote(s ? s->value : nullptr);
    report.Error(s ? s->path : std::string(), message, context);
}

// Follows the JSON alongside the path: [2] goes to element 2 of an array, .Size to member Size of
// an object. A step that leads nowhere is still pushed, with a null value, so that each PopPath
// matches its PushPath.
void ContentFieldContext::PushPath(const std::string& step) {
    const nlohmann::json* parent = steps.empty() ? nullptr : steps.back().value;
    const nlohmann::json* child = nullptr;
    if (parent && step.size() > 2 && step.front() == '[' && step.back() == ']' && parent->is_array()) {
        try {
            size_t i = std::stoul(step.substr(1, step.size() - 2));
            if (i < parent->size()) child = &(*parent)[i];
        } catch (const std::exception&) {
        }
    } else if (parent && step.size() > 1 && step.front() == '.' && parent->is_object()) {
        auto it = parent->find(step.substr(1));
        if (it != parent->end()) child = &*it;
    }
    steps.push_back({LoadReport::Join(steps.empty() ? std::string() : steps.back().path, step), child});
}

void ContentFieldContext::PopPath() {
    if (steps.size() > 1) steps.pop_back();
}

SceneObject* ContentFieldContext::FindByPath(const std::vector<SceneObject*>& roots, const std::string& path) {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    // A root that has the right name but not the rest of the path does not end the search, as
    // another root may share the name.
    for (SceneObject* r : roots) {
        if (!r || r->name != first) continue;
        if (slash == std::string::npos) return r;
        if (Transform* t = r->GetTransform().Find(std::string_view(path).substr(slash + 1))) return t->GetSceneObject();
    }
    return nullptr;
}

Object* ContentFieldContext::ResolveReference(const nlohmann::json& value, const std::type_info& wanted,
                                              bool wantSceneObject) {
    if (!roots) {
        Fail("no reference to a scene object can stand in a " + fileKind);
        return nullptr;
    }
    std::string path, componentName;
    // The object form may hold nothing but these keys, one entry for object alone and two with
    // component, so a misspelt component key is an error and not silently ignored.
    if (value.is_string()) {
        path = value.get<std::string>();
    } else if (value.is_object() && value.contains("object") && value["object"].is_string() &&
               (!value.contains("component") || value["component"].is_string()) &&
               value.size() == (value.contains("component") ? 2u : 1u)) {
        path = value["object"].get<std::string>();
        if (value.contains("component")) componentName = value["component"].get<std::string>();
    } else {
        Fail("expected a hierarchy path \"Parent/Child\" or {\"object\": \"Parent/Child\", \"component\": \"Type\"}");
        return nullptr;
    }
    SceneObject* object = path.empty() ? nullptr : FindByPath(*roots, path);
    if (!object) {
        Fail("no object at \"" + path + "\" in this " + fileKind);
        return nullptr;
    }
    if (wantSceneObject) {
        if (!componentName.empty()) {
            Fail("a reference to an object takes no component, but \"" + componentName + "\" was named");
            return nullptr;
        }
        return object;
    }
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    std::type_index want(wanted);
    if (!componentName.empty()) {
        const ComponentType* type = registry.Find(componentName);
        if (!type) {
            Fail("unknown component type \"" + componentName + "\"");
            return nullptr;
        }
        // A named component replaces the type the field asked for in the search below.
        want = type->type;
    }
    // The match is on the exact type, so a field of a base type finds a derived component only
    // when the reference names it; the first match wins.
    for (const auto& c : object->Components())
        if (std::type_index(typeid(*c)) == want) return c.get();
    const ComponentType* wantedType = registry.Find(want);
    std::string name = wantedType ? wantedType->name : std::string("of the wanted type");
    Fail("no " + name + " component on \"" + path + "\"" +
         (componentName.empty() ? " (name another type with {\"object\": ..., \"component\": ...})" : ""));
    return nullptr;
}

std::shared_ptr<void> ContentFieldContext::ResolveAsset(const nlohmann::json& value, const std::type_info& assetType) {
    std::string typeName = AssetLoaderRegistry::Instance().TypeName(assetType);
    if (!value.is_string()) {
        Fail("expected the content path of a " + typeName + " asset");
        return nullptr;
    }
    std::string why;
    std::shared_ptr<void> asset = AssetDatabase::Instance().Load(value.get<std::string>(), assetType, &why);
    if (!asset) Fail("no " + typeName + " asset at \"" + value.get<std::string>() + "\": " + why);
    return asset;
}

}  // namespace engine
