/*
 * Keeps a shared list of enabled lights, which each light joins in OnEnable and leaves in
 * OnDisable, and exposes colour and intensity to animation by index.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/ComponentTypeBuilder.h"

namespace engine {

namespace {
// Pointers are not owned. Being a local static, the list exists from its first use on.
std::vector<Light*>& EnabledLights() {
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

const std::vector<Light*>& Light::AllEnabled() { return EnabledLights(); }

void Light::OnEnable() {
    auto& list = EnabledLights();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

namespace {
// The order is the index: "color.b" is 2. The value arrays in the getter and setter must keep the
// same order and length.
constexpr std::string_view ANIMATED[] = {"color.r", "color.g", "color.b", "color.a", "intensity"};
} // namespace

int Light::AnimatedPropertyIndex(std::string_view property) const {
    for (int i = 0; i < 5; ++i)
        if (property == ANIMATED[i]) return i;
    return -1;
}

float Light::GetAnimatedProperty(int index) const {
    const float values[] = {color.r, color.g, color.b, color.a, intensity};
    return index >= 0 && index < 5 ? values[index] : 0.0f;
}

void Light::SetAnimatedProperty(int index, float value) {
    float* values[] = {&color.r, &color.g, &color.b, &color.a, &intensity};
    // An index of -1 from a failed name lookup is ignored.
    if (index >= 0 && index < 5) *values[index] = value;
}

void Light::OnDisable() { std::erase(EnabledLights(), this); }

} // namespace engine
