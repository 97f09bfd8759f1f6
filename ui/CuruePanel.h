#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/render/Color.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// One bar of the test chart: its number under a bar as tall as its value.
class CurueItem : public mirevo::Component {
public:
    mirevo::Handle<mirevo::Image> barImage;
    mirevo::Handle<mirevo::Text> indexText;

    /// Shows `index`, makes the bar `_value` canvas units tall (width kept) and colours it.
    void Init(int index, float _value, mirevo::Color _color);
};

/// A bar chart for trying layouts out: 100 bars at start, redrawn with new values when U is pressed.
class CuruePanel : public mirevo::Component {
public:
    static constexpr int kValueCount = 100;

    /// Bar height per unit of value.
    float times = 1;
    mirevo::Color barColor;
    /// Holds the bars.
    mirevo::Handle<mirevo::GridLayoutGroup> grid;
    /// Builds one bar; its root carries a CurueItem.
    mirevo::ObjectTemplate itemObj;
    std::vector<float> valueList;
    std::vector<mirevo::Handle<CurueItem>> itemList;

    /// 100 values, value i being i plus a random 1 to 9, as bars.
    void Start() override;
    /// New values (i plus a random 0 or 1) when U goes down; the key is read from SDL's keyboard state,
    /// which stays all up without a window.
    void Update() override;

    /// Keeps the values and makes one bar for each, numbered from 1.
    void CreateItems(const std::vector<float>& _valueList);
    /// A bar under the grid for value `_value`, numbered `_index`.
    void CreateItem(int _index, float _value);
    /// Keeps the values and resizes the bars, when there are as many values as bars (and at least one).
    void UpdateItems(const std::vector<float>& _valueList);

private:
    bool keyWasDown_ = false;
};
