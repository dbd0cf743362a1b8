#pragma once
// Component and data asset types that the content tests load from their JSON files.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace content_test {

enum class ProbeMode { Calm, Wild };

struct TestRecord {
    std::string Title;
    int Rank = 0;
    engine::Color Accent{1, 1, 1, 1};
    std::shared_ptr<const TestRecord> Next;
    std::vector<std::shared_ptr<const TestRecord>> Related;
};

struct TestShelf {
    std::string Label;
    std::vector<std::shared_ptr<const TestRecord>> Records;
};

class ContentMarker : public engine::Component {
public:
    int Id = 0;
};

// Logs its lifecycle as "<hook> <object name>", so tests see what the scene manager called.
class ContentProbe : public engine::Behaviour {
public:
    int Count = 0;
    float Speed = 1.0f;
    std::string Label;
    bool Flag = false;
    engine::Vector3 Offset{0, 0, 0};
    engine::Color Tint{0, 0, 0, 1};
    ProbeMode Mode = ProbeMode::Calm;
    std::vector<int> Steps;
    engine::Ref<engine::SceneObject> Target;
    engine::Ref<ContentProbe> Peer;
    engine::Ref<ContentMarker> Marker;
    std::shared_ptr<const TestRecord> Item;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace content_test

template <>
struct engine::EnumNames<content_test::ProbeMode> {
    static constexpr std::pair<content_test::ProbeMode, const char*> values[] = {
        {content_test::ProbeMode::Calm, "Calm"}, {content_test::ProbeMode::Wild, "Wild"}};
};
