/*
 * Describes this component's fields entirely through DescribeLinearLayout, adding none of its own.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/ComponentTypeBuilder.h"

namespace engine::ui {

PELLAR_COMPONENT(VerticalLayoutGroup) { DescribeLinearLayout(t); }

}  // namespace engine::ui
