#pragma once
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

// A listener written in content: an operation (one that text messages reach) on the components of
// a target object, with an optional text argument:
//   "onClick": [{"target": {"object": "Screens/Detail"}, "operation": "OnClickApplyButton"}]
struct PersistentCall {
    Ref<SceneObject> target;
    std::string operation;
    std::string argument;

    // Calls the operation on every component of the target that has it; a missing target or
    // operation is logged.
    void Invoke() const;
};

bool LoadField(PersistentCall& out, const nlohmann::json& v, FieldLoadContext& ctx);
void RemapField(PersistentCall& call, const IdRemap& map);
void RemapField(std::vector<PersistentCall>& calls, const IdRemap& map);

}  // namespace engine::ui

namespace engine {
template <> struct HoldsReference<ui::PersistentCall> : std::true_type {};
template <> struct HoldsReference<std::vector<ui::PersistentCall>> : std::true_type {};
}  // namespace engine
