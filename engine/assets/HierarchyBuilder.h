#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ObjectRecord.h"

namespace engine {

class Component;
class LoadReport;
class SceneObject;
struct ComponentType;

// Turns object records into detached scene objects in two passes: Create makes every object,
// template copy and component; LoadFields then reads the component fields, so a reference can point
// at any object of the same file. Problems are reported and stay with the object they belong to:
// an unknown component type leaves that component out, a bad field keeps its default, an
// unresolved reference stays empty. The records must outlive the builder.
class HierarchyBuilder {
public:
    // Objects one file's load may create, template copies included: far more than a wallpaper needs,
    // and a bound on templates that instance each other many times over.
    static constexpr size_t kMaxObjects = 10000;

    // fileKind names the file in messages: "scene" or "template".
    HierarchyBuilder(LoadReport& report, std::string fileKind);

    std::vector<std::unique_ptr<SceneObject>> Create(const std::vector<ObjectRecord>& records);
    std::unique_ptr<SceneObject> Create(const ObjectRecord& record);
    // References resolve among these roots: the file's objects after Create.
    void LoadFields(const std::vector<SceneObject*>& roots);

private:
    struct PendingFields {
        Component* component;
        const ComponentType* type;
        const ComponentRecord* record;
        SceneObject* owner;
    };
    std::unique_ptr<SceneObject> CreateObject(const ObjectRecord& record);
    // Whether count more objects fit under kMaxObjects; reports the first time they do not.
    bool Admit(size_t count, const std::string& jsonPath);
    void AddComponents(SceneObject& object, const ObjectRecord& record);

    LoadReport& report;
    std::string fileKind;
    std::vector<PendingFields> pending;
    size_t created = 0;
    bool overLimit = false;
};

}  // namespace engine
