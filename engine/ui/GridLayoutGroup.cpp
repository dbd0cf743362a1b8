/*
 * Lays children out in equal cells, filling rows from the top and each row from the left. Columns
 * turns a width into a column count, and both PreferredSize on the vertical axis and Arrange use
 * it, so a height measured for some width matches the rows placed at that width. Padding is read
 * as x left, y right, z top and w bottom.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

PELLAR_COMPONENT(GridLayoutGroup) {
    DescribeLayoutGroup(t);
    t.Field("cellSize", &GridLayoutGroup::cellSize);
    t.Field("spacing", &GridLayoutGroup::spacing);
    t.Field("columnCount", &GridLayoutGroup::columns);
}

int GridLayoutGroup::Columns(float innerWidth) const {
    if (columns > 0) return columns;
    const float step = cellSize.x + spacing.x;
    // Each column but the last carries a gap, so one spacing is added before dividing. Width 320
    // with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns. A width below one cell, or a
    // step of zero or less, still yields one column, so callers can divide by the result.
    return std::max(1, step > 0 ? static_cast<int>(std::floor((innerWidth + spacing.x) / step)) : 1);
}

float GridLayoutGroup::PreferredSize(int axis, float, float otherAxisSize) {
    const int n = static_cast<int>(Children().size());
    const float innerWidth = otherAxisSize - padding.x - padding.y;
    // Without a fixed count, the preferred width is that of all children in a single row.
    const int cols = axis == 0 ? (columns > 0 ? columns : std::max(1, n)) : Columns(innerWidth);
    if (axis == 0) {
        const int c = std::min(cols, std::max(n, 1));
        return padding.x + padding.y + static_cast<float>(c) * cellSize.x + static_cast<float>(c - 1) * spacing.x;
    }
    // Rounds up, so 7 children in 3 columns need (7 + 2) / 3 = 3 rows. An empty grid asks for
    // padding alone in height, but for one cell in width.
    const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    return padding.z + padding.w + static_cast<float>(rows) * cellSize.y + static_cast<float>(std::max(0, rows - 1)) * spacing.y;
}

void GridLayoutGroup::Arrange(const Rect& own, float) {
    const auto& kids = Children();
    if (kids.empty()) return;
    const float innerWidth = own.width - padding.x - padding.y;
    const int cols = Columns(innerWidth);
    const int n = static_cast<int>(kids.size());
    // Alignment moves only the columns in use: two children in a grid with room for five are
    // centred as a block of two.
    const int usedCols = std::min(cols, n);
    const int rows = (n + cols - 1) / cols;
    const float blockW = static_cast<float>(usedCols) * cellSize.x + static_cast<float>(usedCols - 1) * spacing.x;
    const float blockH = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    // Clamping the leftover at zero keeps an oversized block pinned to the left padding, and to
    // the top one below, so it spills right and down.
    const float x0 = own.x + padding.x + std::max(0.0f, innerWidth - blockW) * AlignmentFraction(0);
    const float innerHeight = own.height - padding.z - padding.w;
    const float top = own.YMax() - padding.z - std::max(0.0f, innerHeight - blockH) * AlignmentFraction(1);
    for (int i = 0; i < n; ++i) {
        const int col = i % cols, row = i / cols;
        // Y grows upward and a rectangle starts at its bottom edge, hence the extra cell height
        // taken off. With top 500, height 100 and gap 10, row 1 starts at 500 - 110 - 100 = 290.
        const Rect r{x0 + static_cast<float>(col) * (cellSize.x + spacing.x),
                     top - static_cast<float>(row) * (cellSize.y + spacing.y) - cellSize.y, cellSize.x, cellSize.y};
        kids[static_cast<std::size_t>(i)]->Place(r, own);
    }
}

}  // namespace engine::ui
