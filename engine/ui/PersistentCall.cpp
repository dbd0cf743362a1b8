/*
 * Turns a listener stored as JSON into calls made by operation name. LoadField fills target,
 * operation and argument, RemapField hands the target to the id map, and Invoke looks the name up
 * in the registered type of each component. The name is resolved afresh on each Invoke.
 */
#include "engine/ui/PersistentCall.h"

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine::ui {

void PersistentCall::Invoke() const {
    SceneObject* o = target.Get();
    if (!o) {
        Log::Warning("UI listener " + operation + ": its target object is gone");
        return;
    }
    bool delivered = false;
    // An operation may add components to the list while it is walked, so the loop goes by index
    // and reads the size again each turn.
    for (std::size_t i = 0; i < o->Components().size(); ++i) {
        Component* c = o->Components()[i].get();
        const ComponentType* type = ComponentRegistry::Instance().TypeOf(*c);
        if (!type) continue;
        auto it = type->operations.find(operation);
        if (it == type->operations.end()) continue;
        delivered = true;
        it->second(*c, argument);
    }
    if (!delivered) Log::Warning("UI listener: \"" + o->Path() + "\" has no operation \"" + operation + "\"", o);
}

bool LoadField(PersistentCall& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    if (!v.is_object() || !v.contains("target") || !v.contains("operation") || !v["operation"].is_string()) {
        ctx.Fail("expected {\"target\": object reference, \"operation\": name, \"argument\": text}");
        return false;
    }
    // Popped before the result is checked, so success and failure both leave the path as it was.
    ctx.PushPath("target");
    const bool ok = engine::LoadField(out.target, v["target"], ctx);
    ctx.PopPath();
    if (!ok) return false;
    out.operation = v["operation"].get<std::string>();
    // The argument is optional: without it out.argument keeps the value it had.
    if (v.contains("argument")) {
        if (!v["argument"].is_string()) {
            ctx.Fail("expected \"argument\" to be a text");
            return false;
        }
        out.argument = v["argument"].get<std::string>();
    }
    return true;
}

void RemapField(PersistentCall& call, const IdRemap& map) { engine::RemapField(call.target, map); }

void RemapField(std::vector<PersistentCall>& calls, const IdRemap& map) {
    for (auto& c : calls) RemapField(c, map);
}

}  // namespace engine::ui
