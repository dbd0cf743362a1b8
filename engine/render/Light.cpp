#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/ComponentTypeBuilder.h"

namespace engine {

namespace {
std::vector<Light*>& EnabledList() {
    static std::vector<Light*> lights;
    return lights;
}
} // namespace

PELLAR_COMPONENT(Light) {
    t.Field("type", &Light::type);
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity);
    t.Field("range", &Light::range);
}

const std::vector<Light*>& Light::AllEnabled() { return EnabledList(); }

void Light::OnEnable() {
    auto& list = EnabledList();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Light::OnDisable() { std::erase(EnabledList(), this); }

} // namespace engine
