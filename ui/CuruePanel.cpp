/*
 * Fills a grid with numbered bars of random height and rewrites them on a key press. Start goes
 * through CreateItems, which appends one handle per bar made to itemList; Update goes through
 * UpdateItems, which matches values to bars by their position in that list. Both paths end in
 * CurueItem::Init.
 */
#include "ui/CuruePanel.h"

#include <SDL_keyboard.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "services/Util.h"

void CurueItem::Init(int index, float _value, mirevo::Color _color) {
    if (mirevo::Text* text = indexText.Get()) {
        text->SetText(std::to_string(index));
    }
    if (mirevo::Image* bar = barImage.Get()) {
        bar->rectTransform().SetSizeWithCurrentAnchors(mirevo::RectTransform::Axis::Vertical, _value);
        bar->color = _color;
    }
}

void CuruePanel::Start() {
    std::vector<float> values;
    values.reserve(kValueCount);
    for (int i = 0; i < kValueCount; ++i) {
        // The first value lies between 1 and 9, the last (i = 99) between 100 and 108.
        values.push_back(static_cast<float>(i + engine().random().Range(1, 10)));
    }
    CreateItems(values);
}

void CuruePanel::Update() {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    bool down = keys != nullptr && keys[SDL_SCANCODE_U] != 0;
    bool pressed = down && !keyWasDown_;
    // Stored before the early return, so that a release is noticed too; otherwise the key would
    // work only once.
    keyWasDown_ = down;
    if (!pressed) {
        return;
    }
    std::vector<float> values;
    values.reserve(kValueCount);
    for (int i = 0; i < kValueCount; ++i) {
        values.push_back(static_cast<float>(i + engine().random().Range(0, 2)));
    }
    UpdateItems(values);
}

void CuruePanel::CreateItems(const std::vector<float>& _valueList) {
    valueList = _valueList;
    for (size_t k = 0; k < valueList.size(); ++k) {
        CreateItem(static_cast<int>(k) + 1, valueList[k]);
    }
}

void CuruePanel::CreateItem(int _index, float _value) {
    mirevo::GridLayoutGroup* layout = grid.Get();
    if (layout == nullptr) {
        engine().log().Error("CuruePanel: no grid for the bars");
        return;
    }
    CurueItem* item = Util::CreateItem<CurueItem>(engine(), itemObj, &layout->gameObject());
    // A bar that could not be made adds nothing to itemList, so the list ends up shorter than
    // valueList.
    if (item == nullptr) {
        return;
    }
    item->Init(_index, times * _value, barColor);
    itemList.emplace_back(item);
}

void CuruePanel::UpdateItems(const std::vector<float>& _valueList) {
    valueList = _valueList;
    // With 99 bars against 100 values, for example, no bar is redrawn, though the new values are
    // kept.
    if (valueList.empty() || valueList.size() != itemList.size()) {
        return;
    }
    for (size_t k = 0; k < valueList.size(); ++k) {
        if (CurueItem* item = itemList[k].Get()) {
            item->Init(static_cast<int>(k) + 1, times * valueList[k], barColor);
        }
    }
}
