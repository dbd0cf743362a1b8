#pragma once
#include "engine/render/ShaderProperties.h"

namespace engine {

// Per-renderer property values that override the material's without copying it: many renderers keep
// sharing one material while each shows its own colour.
class MaterialPropertyBlock : public ShaderProperties {
public:
    void Clear() { properties.Clear(); }
    bool IsEmpty() const { return properties.Empty(); }
};

} // namespace engine
