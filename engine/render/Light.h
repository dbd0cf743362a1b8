#pragma once
#include <vector>

#include "engine/anim/AnimationTarget.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/FieldsFriend.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Directional = 1, Point = 2 };

template <>
struct EnumNames<LightType> {
    static constexpr std::pair<LightType, const char*> values[] = {
        {LightType::Directional, "Directional"},
        {LightType::Point, "Point"},
    };
};

// A light for the lit shaders. A directional light shines along its object's forward axis; a point
// light shines from its object's position and reaches range units. Clips animate "color.r" to
// "color.a" and "intensity".
class Light : public Behaviour, public AnimationTarget {
public:
    static const std::vector<Light*>& AllEnabled();

    LightType Type() const { return type; }
    void SetType(LightType t) { type = t; }
    const Color& GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }
    float Intensity() const { return intensity; }
    void SetIntensity(float i) { intensity = i; }
    float Range() const { return range; }
    void SetRange(float r) { range = r; }

    int AnimatedPropertyIndex(std::string_view property) const override;
    float GetAnimatedProperty(int index) const override;
    void SetAnimatedProperty(int index, float value) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PELLAR_FIELDS_FRIEND(Light);
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;
};

} // namespace engine
