#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"

namespace mirevo {

class RectTransform;

/// Lays its active children out in a grid of equal cells, in sibling order: it sets their anchors to its
/// upper-left corner, their size to cellSize and their position to their cell. It can also size its own
/// rectangle to the grid (what a scroll view's content needs). Runs in the layout pass, before the
/// children are placed, and whenever Apply is called.
class GridLayoutGroup : public Component {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    struct Padding {
        float left = 0;
        float right = 0;
        float top = 0;
        float bottom = 0;
    };

    Padding padding;
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    /// Where the first cell is.
    Corner startCorner = Corner::UpperLeft;
    /// Which way the cells fill first: along a row (Horizontal) or down a column.
    Axis startAxis = Axis::Horizontal;
    /// Where the whole grid sits in the rectangle when it is smaller.
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    /// Size the rectangle to the grid's width or height (padding included).
    bool fitContentWidth = false;
    bool fitContentHeight = false;

    /// The width and height the grid needs for its active children.
    Vec2 PreferredSize();
    /// Sizes itself if asked and lays the children out now.
    void Apply();

    RectTransform& rectTransform();

    void Awake() override;

private:
    int ActiveChildCount();

    RectTransform* rect_ = nullptr;
};

}  // namespace mirevo
