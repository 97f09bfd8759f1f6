/*
 * Places an object's active children in a grid of equal cells. Apply first resizes the object to
 * its preferred size where asked, then counts columns and rows from the resulting rectangle or the
 * constraint, aligns the block of cells, and positions the children in order. PreferredSize and
 * Apply count the same children, through one shared filter, so size and placement agree on how
 * many cells there are.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiWorld.h"

namespace mirevo {

namespace {

// Division rounded up, for counts of zero or more: 7 children in rows of 3 give (7 + 2) / 3 = 3
// rows. A divisor of zero or less returns `a` unchanged.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : a;
}

/// Children that take a cell: active ones with a rectangle.
template <class Fn>
void ForEachCellChild(UiWorld& world, const SceneObject& parent, Fn&& fn) {
    for (size_t i = 0; i < parent.childCount(); ++i) {
        SceneObject& child = parent.child(i);
        if (!child.activeSelf() || child.IsDestroying()) {
            continue;
        }
        if (auto* rect = world.RectOf(child)) {
            fn(*rect);
        }
    }
}

}  // namespace

RectTransform& GridLayoutGroup::rectTransform() {
    if (rect_ == nullptr) {
        rect_ = &RectTransform::Of(gameObject());
        // The rectangle's link back to its layout group is set here, which is why Awake makes this
        // call.
        rect_->layoutGroup_ = this;
    }
    return *rect_;
}

void GridLayoutGroup::Awake() {
    rectTransform();
}

int GridLayoutGroup::ActiveChildCount() {
    int count = 0;
    ForEachCellChild(UiWorld::Of(engine()), gameObject(), [&](RectTransform&) { ++count; });
    return count;
}

// The size that holds all children plus padding. An empty grid needs only the padding.
Vec2 GridLayoutGroup::PreferredSize() {
    int n = ActiveChildCount();
    int columns = 1;
    int rows = 1;
    float width = rectTransform().rect().width;
    switch (constraint) {
        case Constraint::FixedColumnCount:
            columns = std::max(constraintCount, 1);
            rows = CeilDiv(n, columns);
            break;
        case Constraint::FixedRowCount:
            rows = std::max(constraintCount, 1);
            columns = CeilDiv(n, rows);
            break;
        case Constraint::Flexible: {
            // Without a constraint the preferred width aims at a near-square grid: 10 children ask
            // for 4 columns. The row count below does not use this number.
            columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
            // Rows follow from as many columns as the present width holds.
            int fit = cellSize.x + spacing.x > 0
                          ? static_cast<int>(
                                std::floor((width - padding.left - padding.right + spacing.x + 0.001f) /
                                           (cellSize.x + spacing.x)))
                          : n;
            rows = CeilDiv(n, std::max(fit, 1));
            break;
        }
    }
    // Gaps lie only between cells: 3 cells of 100 with gaps of 10 span 320.
    auto span = [](int cells, float cell, float gap) {
        return cells > 0 ? static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * gap : 0.0f;
    };
    return {padding.left + padding.right + span(n > 0 ? columns : 0, cellSize.x, spacing.x),
            padding.top + padding.bottom + span(n > 0 ? rows : 0, cellSize.y, spacing.y)};
}

void GridLayoutGroup::Apply() {
    RectTransform& self = rectTransform();
    if (fitContentWidth || fitContentHeight) {
        Vec2 preferred = PreferredSize();
        if (fitContentWidth) {
            self.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferred.x);
        }
        if (fitContentHeight) {
            // The rows depend on the width, which may just have changed.
            self.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, PreferredSize().y);
        }
    }
    // Read after the fitting above, so the cells are laid out in the new size.
    Rect rect = self.rect();
    int n = ActiveChildCount();
    // Besides saving work, this keeps the upper bounds of the clamps below at 1 or more, as
    // std::clamp requires.
    if (n == 0) {
        return;
    }
    int countX = 1;
    int countY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        countX = std::max(constraintCount, 1);
        countY = CeilDiv(n, countX);
    } else if (constraint == Constraint::FixedRowCount) {
        countY = std::max(constraintCount, 1);
        countX = CeilDiv(n, countY);
    } else {
        // One gap is added to the space because the last cell has none after it: 320 wide with
        // cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing a
        // cell that just fits. At least one cell is counted, and a step of zero or less puts all
        // children in one line.
        auto fit = [](float space, float cell, float gap, int all) {
            return cell + gap > 0
                       ? std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))))
                       : all;
        };
        countX = fit(rect.width - padding.left - padding.right, cellSize.x, spacing.x, n);
        countY = fit(rect.height - padding.top - padding.bottom, cellSize.y, spacing.y, n);
    }
    // How many children are placed along the start axis before wrapping to the next line.
    int perMainAxis = startAxis == Axis::Horizontal ? countX : countY;
    int actualX = 0;
    int actualY = 0;
    // Cuts the counts down to the cells in use, so that alignment moves the visible block and not
    // empty room: 5 children in a space for 3 × 4, filled by rows, use 3 × 2.
    if (startAxis == Axis::Horizontal) {
        actualX = std::clamp(countX, 1, n);
        actualY = std::clamp(countY, 1, CeilDiv(n, perMainAxis));
    } else {
        actualY = std::clamp(countY, 1, n);
        actualX = std::clamp(countX, 1, CeilDiv(n, perMainAxis));
    }
    Vec2 required{static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                  static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y};
    // The alignment is read as a number counting row by row in threes: 5 gives 5 % 3 = 2, so 1
    // across (right), and 5 / 3 = 1, so 0.5 down (middle).
    float alignX = static_cast<float>(static_cast<int>(childAlignment) % 3) * 0.5f;
    float alignY = static_cast<float>(static_cast<int>(childAlignment) / 3) * 0.5f;
    // Measured from the upper-left corner, x right and y down.
    float startX = padding.left + (rect.width - required.x - padding.left - padding.right) * alignX;
    // The free space is shared out by the alignment: 400 high with 200 needed, no padding and 0.5
    // starts at 100.
    float startY = padding.top + (rect.height - required.y - padding.top - padding.bottom) * alignY;
    bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

    int index = 0;
    ForEachCellChild(UiWorld::Of(engine()), gameObject(), [&](RectTransform& child) {
        // With 3 per row, child 3 lands at column 0 of row 1; starting from the right of 3
        // columns, it is mirrored to column 2.
        int x = startAxis == Axis::Horizontal ? index % perMainAxis : index / perMainAxis;
        int y = startAxis == Axis::Horizontal ? index / perMainAxis : index % perMainAxis;
        ++index;
        if (fromRight) {
            x = actualX - 1 - x;
        }
        if (fromBottom) {
            y = actualY - 1 - y;
        }
        float left = startX + (cellSize.x + spacing.x) * static_cast<float>(x);
        float top = startY + (cellSize.y + spacing.y) * static_cast<float>(y);
        // Both anchors sit on the parent's upper-left corner, so the size delta is the child's
        // full size and its position is measured from that corner.
        child.SetAnchors({0, 1}, {0, 1});
        child.SetSizeDelta(cellSize);
        Vec2 pivot = child.pivot();
        // The position is that of the pivot, and y is negated because anchored positions grow
        // upwards: a top of 110, a height of 100 and a pivot of 0.5 give -160.
        Vec2 at{left + cellSize.x * pivot.x, -top - cellSize.y * (1 - pivot.y)};
        if (!(child.anchoredPosition() == at)) {
            child.SetAnchoredPosition(at);
        }
    });
}

}  // namespace mirevo
