#pragma once
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldLoadContext.h"

namespace engine {

class LoadReport;
class SceneObject;

// The loader's side of field loading: keeps the JSON path of the value being read, reports
// failures through the file's report ("FILE: objects[0].components[1].fields.Size: expected a
// number, got \"big\""), finds references among the roots of the same scene or template, and
// assets through the asset database.
class ContentFieldContext : public FieldLoadContext {
public:
    explicit ContentFieldContext(LoadReport& fileReport) : report(fileReport) {}

    // The roots references resolve in, and what the file is ("scene", "template"). Without a scope
    // (data assets) any reference is an error.
    void SetScope(const std::vector<SceneObject*>* roots, std::string fileKind);
    // Starts reading one value: where it stands, the value itself and the object it is for.
    void Begin(const std::string& jsonPath, const nlohmann::json& value, const SceneObject* context = nullptr);
    // Whether anything failed since Begin.
    bool Failed() const { return failed; }

    void Fail(const std::string& expected) override;
    Object* ResolveReference(const nlohmann::json& value, const std::type_info& wanted, bool wantSceneObject) override;
    std::shared_ptr<void> ResolveAsset(const nlohmann::json& value, const std::type_info& assetType) override;
    void PushPath(const std::string& step) override;
    void PopPath() override;

    // An object by its path of names from one of the roots ("Canvas/ScreenPrepare").
    static SceneObject* FindByPath(const std::vector<SceneObject*>& roots, const std::string& path);

private:
    struct Step {
        std::string path;
        const nlohmann::json* value;
    };
    LoadReport& report;
    const std::vector<SceneObject*>* roots = nullptr;
    std::string fileKind = "file";
    std::vector<Step> steps;
    const SceneObject* context = nullptr;
    bool failed = false;
};

}  // namespace engine
