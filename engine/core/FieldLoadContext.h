#pragma once
#include <memory>
#include <string>
#include <typeinfo>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Object;

// What a field needs from the loader while it reads its JSON value. The loader knows the file and
// the JSON path of the value, so a field only says what it expected. Fields are loaded after every
// object and component of the file exists, so references can point anywhere in it.
class FieldLoadContext {
public:
    virtual ~FieldLoadContext() = default;
    // Reports a bad value: "expected a number", "no object at Canvas/Top".
    virtual void Fail(const std::string& expected) = 0;
    // An object (wantSceneObject) or component of type `wanted` of the same scene or template, by
    // its hierarchy path "Canvas/ScreenPrepare" or {"object": "...", "component": "Type"}.
    // Null (after Fail) when nothing matches.
    virtual Object* ResolveReference(const nlohmann::json& value, const std::type_info& wanted, bool wantSceneObject) = 0;
    // A shared asset of the given type by its content path ("catalog/items/Room.json"). Null after Fail.
    virtual std::shared_ptr<void> ResolveAsset(const nlohmann::json& value, const std::type_info& assetType) = 0;
    // Narrows the JSON path for the elements of a list ("[2]") or a struct member (".Size").
    virtual void PushPath(const std::string& step) = 0;
    virtual void PopPath() = 0;
};

}  // namespace engine
