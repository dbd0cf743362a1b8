#pragma once
#include <utility>

#include "engine/core/EnumNames.h"

namespace app {

// Which of the motion components' angles drives an axis of the eye; None drives nothing.
enum class RotationAxis { None = 0, X = 1, Y = 2, Z = 3 };

}  // namespace app

template <>
struct engine::EnumNames<app::RotationAxis> {
    static constexpr std::pair<app::RotationAxis, const char*> values[] = {
        {app::RotationAxis::None, "None"},
        {app::RotationAxis::X, "X"},
        {app::RotationAxis::Y, "Y"},
        {app::RotationAxis::Z, "Z"},
    };
};
