#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

// Children in cells of one size, rows from the top, left to right; as many columns as fit the width
// (or a fixed count).
class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 CellSize() const { return cellSize; }
    void SetCellSize(Vector2 value) { cellSize = value; }
    Vector2 Spacing() const { return spacing; }
    void SetSpacing(Vector2 value) { spacing = value; }
    // 0: as many as fit.
    int ColumnCount() const { return columns; }
    void SetColumnCount(int value) { columns = value; }

    void Arrange(const Rect& own, float scale) override;
    float PreferredSize(int axis, float scale, float otherAxisSize) override;

private:
    PELLAR_FIELDS_FRIEND(GridLayoutGroup);
    int Columns(float innerWidth) const;

    Vector2 cellSize{100.0f};
    Vector2 spacing{0.0f};
    int columns = 0;
};

}  // namespace engine::ui
