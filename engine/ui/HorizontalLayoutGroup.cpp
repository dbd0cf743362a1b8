/*
 * Describes the row layout's fields through the shared linear-layout template.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/ComponentTypeBuilder.h"

namespace engine::ui {

PELLAR_COMPONENT(HorizontalLayoutGroup) { DescribeLinearLayout(t); }

}  // namespace engine::ui
