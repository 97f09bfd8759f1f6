/*
 * Scales a picture to the UI canvas while keeping its proportions. Start collects the three
 * handles that SetImageSize needs, then runs it once on the sprite already in place. Later calls
 * swap the sprite and repeat the fit from its native size.
 */
#include "ui/BackgroundFitter.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "ui/UIManager.h"

void BackgroundFitter::Awake() {
    m_painting = GetComponent<mirevo::RectTransform>();
}

void BackgroundFitter::Start() {
    if (!m_painting) {
        m_painting = GetComponent<mirevo::RectTransform>();
        if (!m_painting) {
            return;
        }
    }
    // The UI manager's rectangle comes first; the search by name is a fallback and stops at the
    // first scene that has a match.
    m_uiCanvasRect = UIManager::Instance(engine()).GetRectTransform();
    if (!m_uiCanvasRect) {
        for (const auto& scene : engine().scenes()) {
            if (mirevo::SceneObject* root = scene->Find(kRootCanvasName)) {
                m_uiCanvasRect = root->GetComponent<mirevo::RectTransform>();
                break;
            }
        }
    }
    if (m_uiCanvasRect) {
        m_image = m_painting->GetComponent<mirevo::Image>();
        SetImageSize(nullptr);
    }
}

void BackgroundFitter::SetImageSize(const mirevo::Sprite* _sprite) {
    mirevo::Image* image = m_image.Get();
    mirevo::RectTransform* canvas = m_uiCanvasRect.Get();
    mirevo::RectTransform* painting = m_painting.Get();
    if (image == nullptr || canvas == nullptr || painting == nullptr) {
        return;
    }
    if (_sprite != nullptr) {
        image->sprite = _sprite;
    }
    // Must precede reading sizeDelta, which otherwise still holds the size from the previous fit.
    image->SetNativeSize();
    mirevo::Vec2 picture = painting->sizeDelta();
    mirevo::Vec2 screen = canvas->rect().size();
    float a = picture.x;
    float b = picture.y;
    float c = screen.x;
    float d = screen.y;
    // Both sides serve as divisors below, so zero must stop here; the new sprite is already
    // assigned by then.
    if (a <= 0 || b <= 0) {
        engine().log().Error("BackgroundFitter: the picture of " + gameObject().name() + " has no size");
        return;
    }
    constexpr mirevo::Vec2 kCentre{0.5f, 0.5f};
    constexpr mirevo::Vec2 kTopCentre{0.5f, 1};
    if (c > d && a / b > c / d) {
        painting->SetAnchors(kCentre, kCentre);
        painting->SetPivot(kCentre);
        // Canvas 1920x1080, picture 2000x1000: 2 > 1.78, so the height becomes 1080 and the width
        // 2000 * 1080 / 1000 = 2160.
        painting->SetSizeDelta({a * d / b, d});
    } else if (c > d) {
        painting->SetAnchors(kTopCentre, kTopCentre);
        painting->SetPivot(kTopCentre);
        painting->SetAnchoredPosition({0, 0});
        // Canvas 1920x1080, picture 1000x1000: the size becomes 1920x1920, and the extra 840 hangs
        // below the canvas.
        painting->SetSizeDelta({c, b * c / a});
    } else {
        painting->SetAnchors(kCentre, kCentre);
        painting->SetPivot(kCentre);
        painting->SetSizeDelta({c, b * c / a});
    }
}
