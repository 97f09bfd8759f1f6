/*
 * Builds the persistent UI tree in code: a root canvas with its scaler and manager, then one panel
 * after another beneath it. Builder's small helpers create a child, place its rect and add
 * components; the panel methods chain them and store pointers to the finished parts in each
 * panel's component. Sizes and colours come from UiTheme. What a panel shows sits under a root
 * that starts inactive, while the panel object itself is left active. The message box, the loading
 * panel and the tip template are handed to the manager; the other panels only join the tree.
 */
#include "scenes/UiScene.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/AdsPanel.h"
#include "ui/LoadingPanel.h"
#include "ui/MessageAdsTweenUI.h"
#include "ui/MessageAdsUI.h"
#include "ui/MessageBoxUI.h"
#include "ui/MessageTipUI.h"
#include "ui/RateUsPanel.h"
#include "ui/UIManager.h"
#include "ui/UiTheme.h"

using mirevo::RectTransform;
using mirevo::SceneObject;
using mirevo::Vec2;

namespace {

// Above the game screens' canvases: dialogs and tips cover every screen.
constexpr int kSortingOrder = 100;

// Holds only references, so the engine and the theme must outlive it; BuildUiScene keeps it on the
// stack beside its theme. Code that runs after that function returns, such as the tip template's,
// has to copy what it needs.
struct Builder {
    mirevo::Engine& engine;
    const UiTheme& theme;

    /// A child rectangle at `position` from the parent's point `anchor`, pivoted at its centre.
    SceneObject& Node(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) const {
        SceneObject& obj = parent.CreateChild(std::move(name));
        RectTransform& rect = RectTransform::Of(obj);
        rect.SetAnchors(anchor, anchor);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return obj;
    }

    /// A child covering its parent, inset by `min` at the lower left and `max` at the upper right.
    SceneObject& Fill(SceneObject& parent, std::string name, Vec2 min = {}, Vec2 max = {}) const {
        SceneObject& obj = parent.CreateChild(std::move(name));
        RectTransform& rect = RectTransform::Of(obj);
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetOffsetMin(min);
        // Negated so that positive insets shrink the rect on all four sides. A negative one pushes
        // its edge outward: KitButton passes a rise of 6 as min.y 6 and max.y -6, which lifts
        // bottom and top alike and keeps the height.
        rect.SetOffsetMax({-max.x, -max.y});
        return obj;
    }

    /// A kit picture, 9-sliced when the theme gives it borders.
    mirevo::Image& Picture(SceneObject& obj, std::string_view name) const {
        auto& image = obj.AddComponent<mirevo::Image>();
        image.sprite = mirevo::Sprites(engine).Get("Art/Ui/" + std::string(name));
        mirevo::SliceBorder border = theme.Slice(name);
        if (border.left + border.right + border.top + border.bottom > 0) {
            image.type = mirevo::Image::Type::Sliced;
            image.border = border;
        }
        return image;
    }

    mirevo::Text& Label(SceneObject& obj, std::string_view text, float size, mirevo::Color color) const {
        auto& label = obj.AddComponent<mirevo::Text>();
        label.SetText(text);
        label.SetFontSize(size);
        label.color = color;
        label.SetAlignment(mirevo::TextAnchor::MiddleCenter);
        // A tap on a button's text must reach the button's own face, so labels take none.
        label.raycastTarget = false;
        return label;
    }

    /// The dim that covers the screen behind a pop-up and swallows taps meant for what is below.
    void Dim(SceneObject& root) const {
        auto& dim = Fill(root, "Dim").AddComponent<mirevo::Image>();
        dim.color = theme.colors.overlayDim;
    }

    mirevo::Button& Clickable(SceneObject& obj, mirevo::Image& face) const {
        auto& button = obj.AddComponent<mirevo::Button>();
        button.targetGraphic = &face;
        button.colors.pressed = theme.buttons.pressedTint;
        return button;
    }

    struct LabelledButton {
        mirevo::Button* button;
        mirevo::Text* label;
    };
    /// A kit button with its label on the raised face; the size is set by whoever places it.
    LabelledButton KitButton(SceneObject& parent, std::string name, std::string_view image,
                             std::string_view text) const {
        SceneObject& obj = parent.CreateChild(std::move(name));
        RectTransform::Of(obj).SetSizeDelta({theme.messageBox.buttonWidth, theme.buttons.height});
        mirevo::Button& button = Clickable(obj, Picture(obj, image));
        float padX = theme.buttons.labelPaddingX;
        float rise = theme.buttons.labelOffsetY;
        SceneObject& labelObj = Fill(obj, "Label", {padX, rise}, {padX, -rise});
        return {&button, &Label(labelObj, text, theme.fontSizes.button, theme.LabelColor(image))};
    }

    mirevo::Button& CloseButton(SceneObject& body) const {
        float size = theme.panel.closeIconSize;
        // Distance of the icon's centre from the corner. A size of 80 and an overhang of 20 give
        // 40 - 20 = 20, so the icon's outer half of 40 reaches 20 past the top and right edges.
        float inset = size * 0.5f - theme.panel.closeOverhang;
        SceneObject& obj = Node(body, "Close", {1, 1}, {-inset, -inset}, {size, size});
        return Clickable(obj, Picture(obj, "icon_close"));
    }

    /// The ribbon across the body's top edge, wide enough for its title.
    void Title(SceneObject& body, std::string_view text) const {
        float textWidth = MeasureText(engine, text, theme.fontSizes.title, theme.messageBox.width).x;
        // The ribbon's end slices keep their width, so the text needs its own on top of theirs:
        // 360 plus slices of 120 gives 480. A short title gets titleMinWidth instead.
        float slices = theme.Slice("panel_title").left + theme.Slice("panel_title").right;
        float width = std::max(theme.panel.titleMinWidth, textWidth + slices);
        // Lowering the centre by half the height leaves the ribbon's top titleRise above the
        // body's edge. A rise of 40 and a height of 100 put the centre at -10 and the ribbon from
        // -60 to 40.
        SceneObject& ribbon =
            Node(body, "Title", {0.5f, 1}, {0, theme.panel.titleRise - theme.panel.titleHeight * 0.5f},
                 {width, theme.panel.titleHeight});
        Picture(ribbon, "panel_title");
        Label(Fill(ribbon, "Text", {0, theme.buttons.labelOffsetY}, {0, -theme.buttons.labelOffsetY}), text,
              theme.fontSizes.title, theme.colors.textDark);
    }

    /// A full-screen panel object with its hidden root, the dim and a framed body; returns the body.
    SceneObject& Popup(BasePanelUI& panel, Vec2 bodySize) const {
        SceneObject& root = Fill(panel.gameObject(), "Root");
        panel.rootRect = &RectTransform::Of(root);
        // Made before the body, so that it lies behind it.
        Dim(root);
        SceneObject& body = Node(root, "Body", {0.5f, 0.5f}, {}, bodySize);
        Picture(body, "panel_frame");
        // Only the root is switched off; the panel object and its component stay active. Callers
        // go on filling the returned body under the inactive root.
        root.SetActive(false);
        return body;
    }

    /// Between the ribbon and a row of buttons at the bottom: the chrome around a pop-up's content.
    float ChromeBottom() const {
        // With a padding of 40, buttons of 120 and a gap of 30, content starts 190 above the
        // bottom, 30 clear of the row that ButtonRow places from 40 to 160.
        return theme.panel.padding + theme.buttons.height + theme.panel.buttonRowGap;
    }
    float ChromeTop() const { return theme.panel.titleRise + theme.panel.contentGap; }

    mirevo::Text& Content(SceneObject& body) const {
        // Holds only for a body messageBox.width wide, as both callers make it: 900 with a
        // contentMaxWidth of 780 leaves 60 on each side.
        float inset = (theme.messageBox.width - theme.messageBox.contentMaxWidth) * 0.5f;
        SceneObject& obj = Fill(body, "Content", {inset, ChromeBottom()}, {inset, ChromeTop()});
        return Label(obj, "", theme.fontSizes.body, theme.colors.textLight);
    }

    SceneObject& ButtonRow(SceneObject& body) const {
        SceneObject& row = body.CreateChild("Buttons");
        RectTransform& rect = RectTransform::Of(row);
        rect.SetAnchors({0, 0}, {1, 0});
        // With the pivot on the bottom edge, the position set below is that edge's distance from
        // the parent's bottom, whatever the row's height. The width delta of 0 keeps the row as
        // wide as its parent.
        rect.SetPivot({0.5f, 0});
        rect.SetSizeDelta({0, theme.buttons.height});
        rect.SetAnchoredPosition({0, theme.panel.padding});
        // A grid of one row keeps the buttons centred whether one or two are active.
        auto& grid = row.AddComponent<mirevo::GridLayoutGroup>();
        grid.cellSize = {theme.messageBox.buttonWidth, theme.buttons.height};
        grid.spacing = {theme.panel.buttonRowGap, 0};
        grid.childAlignment = mirevo::TextAnchor::MiddleCenter;
        grid.constraint = mirevo::GridLayoutGroup::Constraint::FixedRowCount;
        grid.constraintCount = 1;
        return row;
    }

    void MessageBox(SceneObject& canvas, UIManager& manager) const {
        SceneObject& obj = Fill(canvas, "MessageBox");
        auto& box = obj.AddComponent<MessageBoxUI>();
        SceneObject& body = Popup(box, {theme.messageBox.width, theme.messageBox.minHeight});
        Title(body, theme.labels.messageTitle);
        box.contentText = &Content(body);
        box.contentText->SetRichText(true);
        SceneObject& row = ButtonRow(body);
        LabelledButton cancel = KitButton(row, "Cancel", "btn_secondary", theme.labels.cancelLabel);
        LabelledButton ok = KitButton(row, "OK", "btn_primary", theme.labels.okLabel);
        box.cancelButton = cancel.button;
        box.cancelText = cancel.label;
        box.okButton = ok.button;
        box.okText = ok.label;
        box.closeBtn = &CloseButton(body);
        box.bodyRect = &RectTransform::Of(body);
        box.bodyMinHeight = theme.messageBox.minHeight;
        // Content stretches with the body, so the body's height minus this sum is the text's
        // height: 600 with 190 below and 60 above leaves 350. Change it together with Content's
        // insets, or the two will disagree.
        box.bodyChromeHeight = ChromeBottom() + ChromeTop();
        manager.messageBoxUI = &box;
    }

    mirevo::ObjectTemplate TipTemplate() const {
        // Everything the function below needs is copied, because the manager keeps the template
        // after BuildUiScene has returned and the Builder and its theme are gone. Calling Fill,
        // Picture or Label in there would need a live Builder. The engine is held by pointer and
        // must outlive the template.
        const UiTheme::FlyTip tip = theme.flyTip;
        const mirevo::Color ink = theme.colors.textDark;
        const float fontSize = theme.fontSizes.tip;
        mirevo::Engine* e = &engine;
        const mirevo::SliceBorder border = theme.Slice("tip_bg");
        return mirevo::ObjectTemplate("MessageTip", [tip, ink, fontSize, e, border](SceneObject& obj) {
            RectTransform::Of(obj).SetSizeDelta({tip.maxWidth, tip.height});
            auto& widget = obj.AddComponent<MessageTipUI>();
            SceneObject& pill = obj.CreateChild("Root");
            RectTransform::Of(pill).SetSizeDelta({tip.maxWidth, tip.height});
            auto& bg = pill.AddComponent<mirevo::Image>();
            bg.sprite = mirevo::Sprites(*e).Get("Art/Ui/tip_bg");
            bg.type = mirevo::Image::Type::Sliced;
            bg.border = border;
            // Tips only inform: taps go through them to the screen below.
            bg.raycastTarget = false;
            SceneObject& textObj = pill.CreateChild("Text");
            RectTransform& textRect = RectTransform::Of(textObj);
            // Stretched over the pill less the padding at both sides, so the text follows the
            // pill's width: 800 with a padding of 40 leaves 720.
            textRect.SetAnchors({0, 0}, {1, 1});
            textRect.SetOffsetMin({tip.paddingX, 0});
            textRect.SetOffsetMax({-tip.paddingX, 0});
            auto& text = textObj.AddComponent<mirevo::Text>();
            text.SetFontSize(fontSize);
            text.color = ink;
            text.SetAlignment(mirevo::TextAnchor::MiddleCenter);
            text.raycastTarget = false;
            widget.rootRect = &RectTransform::Of(pill);
            widget.bgImage = &bg;
            widget.content = &text;
            widget.tweenFrom = tip.startOffset;
            widget.tweenTo = tip.endOffset;
            widget.tweenEase = tip.ease;
            widget.paddingX = tip.paddingX;
            widget.maxWidth = tip.maxWidth;
            widget.minHeight = tip.height;
            pill.SetActive(false);
        });
    }

    void Loading(SceneObject& canvas, UIManager& manager) const {
        SceneObject& obj = Fill(canvas, "LoadingPanel");
        auto& panel = obj.AddComponent<LoadingPanel>();
        SceneObject& root = Fill(obj, "Root");
        panel.rootRect = &RectTransform::Of(root);
        Dim(root);
        float size = theme.spinner.size;
        // Spinner and tip meet at the screen's centre line. A spinner of 160 is centred at 80 and
        // covers 0 to 160; with a body font of 36 the tip is centred at -36, is 72 high and covers
        // -72 to 0.
        SceneObject& spinner = Node(root, "Spinner", {0.5f, 0.5f}, {0, size * 0.5f}, {size, size});
        Picture(spinner, "loading_spinner").raycastTarget = false;
        SceneObject& tip = Node(root, "Tip", {0.5f, 0.5f}, {0, -theme.fontSizes.body},
                                {theme.messageBox.contentMaxWidth, theme.fontSizes.body * 2});
        panel.loadingTip = &Label(tip, theme.labels.loadingTip, theme.fontSizes.body, theme.colors.textLight);
        panel.spinner = &spinner;
        panel.stepDegrees = theme.spinner.stepDegrees;
        panel.stepSeconds = theme.spinner.stepSeconds;
        root.SetActive(false);
        manager.loadingPanel = &panel;
    }

    void RateUs(SceneObject& canvas) const {
        SceneObject& obj = Fill(canvas, "RateUsPanel");
        auto& panel = obj.AddComponent<RateUsPanel>();
        SceneObject& body = Popup(panel, {theme.messageBox.width, theme.messageBox.minHeight});
        Title(body, theme.labels.rateTitle);
        panel.contentText = &Content(body);
        LabelledButton rate = KitButton(ButtonRow(body), "Rate", "btn_primary", theme.labels.rateButton);
        panel.rateButton = rate.button;
        panel.closeBtn = &CloseButton(body);
    }

    void MessageAds(SceneObject& canvas) const {
        SceneObject& obj = Fill(canvas, "MessageAdsUI");
        auto& panel = obj.AddComponent<MessageAdsUI>();
        SceneObject& body = Popup(panel, {theme.messageBox.width, theme.messageBox.width});
        panel.closeBtn = &CloseButton(body);
    }

    void MessageAdsTween(SceneObject& canvas) const {
        float height = theme.messageBox.minHeight;
        // The centre lies a full height below the screen's bottom, which keeps the top edge half a
        // height under it: a height of 400 covers -600 to -200. No Dim is added, so the rest of
        // the screen stays uncovered.
        SceneObject& obj =
            Node(canvas, "MessageAdsTweenUI", {0.5f, 0}, {0, -height}, {theme.messageBox.width, height});
        auto& panel = obj.AddComponent<MessageAdsTweenUI>();
        SceneObject& root = Fill(obj, "Root");
        panel.rootRect = &RectTransform::Of(root);
        mirevo::Image& frame = Picture(root, "panel_frame");
        panel.adsBtn = &obj.AddComponent<mirevo::Button>();
        panel.adsBtn->targetGraphic = &frame;
        panel.closeBtn = &CloseButton(root);
        // Waits below the screen's bottom edge; a slide would bring it up by its height plus a margin.
        panel.fromPos = obj.localPosition();
        // Both ends are local positions, not anchored ones, read after Node has placed the panel.
        // x is kept, so the path is vertical: a height of 400 and a padding of 40 make a rise of
        // 440.
        panel.toPos = {panel.fromPos.x, panel.fromPos.y + height + theme.panel.padding, 0};
        root.SetActive(false);
    }

    /// A full-screen picture of the entry with arrows at the sides and the action near the bottom.
    void Ads(SceneObject& canvas) const {
        SceneObject& obj = Fill(canvas, "AdsPanel");
        auto& panel = obj.AddComponent<AdsPanel>();
        SceneObject& root = Fill(obj, "Root");
        panel.rootRect = &RectTransform::Of(root);
        Dim(root);
        // Starts with no size and no sprite; the fitter is given the rect and the image to work
        // on.
        SceneObject& picture = Node(root, "Picture", {0.5f, 0.5f}, {}, {0, 0});
        auto& image = picture.AddComponent<mirevo::Image>();
        image.raycastTarget = false;
        auto& fitter = picture.AddComponent<BackgroundFitter>();
        fitter.m_painting = &RectTransform::Of(picture);
        fitter.m_image = &image;
        panel.background = &fitter;
        float arrow = theme.panel.closeIconSize;
        float margin = theme.panel.padding;
        // Half the arrow is added so that its outer edge, not its centre, stands `margin` from the
        // side: 40 with an arrow of 80 puts the centre at 80. The right arrow mirrors this with a
        // negative x.
        SceneObject& left = Node(root, "Left", {0, 0.5f}, {margin + arrow * 0.5f, 0}, {arrow, arrow});
        panel.leftButton = &Clickable(left, Picture(left, "icon_arrow_left"));
        SceneObject& right = Node(root, "Right", {1, 0.5f}, {-margin - arrow * 0.5f, 0}, {arrow, arrow});
        panel.rightButton = &Clickable(right, Picture(right, "icon_arrow_right"));
        SceneObject& row = ButtonRow(root);
        // Above where the game's bottom bar is, so the action reads as part of the picture.
        RectTransform::Of(row).SetAnchoredPosition({0, theme.bars.bottomBarHeight + margin});
        LabelledButton play = KitButton(row, "FreePlay", "btn_primary", "免费玩");
        panel.freePlayButton = play.button;
        panel.freeButtonText = play.label;
        float inset = margin + arrow * 0.5f;
        // CloseButton would let the icon overhang its parent's corner, which here is the corner of
        // the screen. This one lies wholly inside, `margin` away from both edges.
        SceneObject& close = Node(root, "Close", {1, 1}, {-inset, -inset}, {arrow, arrow});
        panel.closeBtn = &Clickable(close, Picture(close, "icon_close"));
        root.SetActive(false);
    }
};

}  // namespace

UIManager& BuildUiScene(mirevo::Scene& scene) {
    mirevo::Engine& engine = scene.engine();
    const UiTheme theme = UiTheme::Load(engine);
    Builder build{engine, theme};

    SceneObject& canvasObj = scene.CreateObject("UIRootCanvas");
    canvasObj.SetLayer(5);
    RectTransform::Of(canvasObj);
    auto& scaler = canvasObj.AddComponent<mirevo::CanvasScaler>();
    // Portrait phones are 9:16 or taller: following the width keeps all 1080 units across on every one
    // and gives the taller ones more height, so nothing laid out on the reference is ever cut at the sides.
    scaler.matchWidthOrHeight = 0;
    auto& canvas = canvasObj.AddComponent<mirevo::Canvas>();
    canvas.sortingOrder = kSortingOrder;
    auto& manager = canvasObj.AddComponent<UIManager>();
    manager.canvasScaler = &scaler;
    manager.rootCanvas = &canvas;

    // Call order is child order under the canvas. As with the dim in Popup, what is made later
    // lies in front, so the message box covers the panels before it and the loading panel covers
    // them all.
    build.RateUs(canvasObj);
    build.MessageAds(canvasObj);
    build.MessageAdsTween(canvasObj);
    build.Ads(canvasObj);
    build.MessageBox(canvasObj, manager);
    build.Loading(canvasObj, manager);
    manager.messageTipUI = build.TipTemplate();
    return manager;
}
