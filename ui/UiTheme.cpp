/*
 * Builds the UI theme by laying the values of the settings file over the defaults of a fresh
 * UiTheme. Load walks the file section by section and hands each key, with the field it fills, to
 * ThemeReader, which writes the field only when the value has the right form. A bad entry
 * therefore costs just that entry, never the whole theme. Labels come from the system language,
 * not from the file. The lookups and MeasureText serve the code that lays out the UI afterwards.
 */
#include "ui/UiTheme.h"

#include <array>
#include <cstdlib>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/render/RenderWorld.h"
#include "engine/settings/Settings.h"
#include "engine/ui/TextBlock.h"

using nlohmann::json;

namespace {

constexpr std::string_view kThemeFile = "theme";

// Readers share one contract: a missing key leaves `out` alone silently, a value of the wrong form
// leaves it alone and is logged, so `out` must hold the default beforehand.
struct ThemeReader {
    mirevo::Log& log;

    // Gives null for a missing key and also when the parent is no object, so callers can pass any
    // JSON value. The pointer refers into the parent and lives no longer than it.
    const json* At(const json& parent, std::string_view key) const {
        if (!parent.is_object()) {
            return nullptr;
        }
        auto it = parent.find(key);
        return it == parent.end() ? nullptr : &*it;
    }

    void Number(const json& parent, std::string_view key, float& out) const {
        if (const json* v = At(parent, key)) {
            if (v->is_number()) {
                out = v->get<float>();
            } else {
                log.Error("theme: " + std::string(key) + " is not a number");
            }
        }
    }

    // Reports failure by its result and does not log, since callers word the message differently.
    bool ParseColor(const json& v, mirevo::Color& out) const {
        if (!v.is_string()) {
            return false;
        }
        const std::string& s = v.get_ref<const std::string&>();
        // Exactly '#' and six more characters; short forms such as "#FFF" are refused.
        if (s.size() != 7 || s[0] != '#') {
            return false;
        }
        char* end = nullptr;
        unsigned long rgb = std::strtoul(s.c_str() + 1, &end, 16);
        // strtoul stops at the first character that is no hex digit, so "#12G456" ends early and
        // is refused.
        if (end != s.c_str() + s.size()) {
            return false;
        }
        // The text has no alpha part, so the alpha already in `out` is kept; overlayDim stays at
        // 0.62 this way.
        out = mirevo::Color::FromHex(static_cast<uint32_t>(rgb), out.a);
        return true;
    }

    void ColorAt(const json& parent, std::string_view key, mirevo::Color& out) const {
        if (const json* v = At(parent, key); v != nullptr && !ParseColor(*v, out)) {
            log.Error("theme: " + std::string(key) + " is not a #RRGGBB colour");
        }
    }

    void Offset(const json& parent, std::string_view key, mirevo::Vec3& out) const {
        if (const json* v = At(parent, key)) {
            // Takes [x, y] with exactly two numbers; z is set to 0.
            if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number()) {
                out = {(*v)[0].get<float>(), (*v)[1].get<float>(), 0};
            } else {
                log.Error("theme: " + std::string(key) + " is not a pair of numbers");
            }
        }
    }

    void EaseAt(const json& parent, std::string_view key, mirevo::Ease& out) const {
        // Names must match exactly, case included: "OutQuad" is found, "outquad" is logged as an
        // error. An ease missing from this table cannot be chosen in the file, and the array size
        // has to grow with it.
        static constexpr std::array<std::pair<std::string_view, mirevo::Ease>, 15> kEases{{
            {"Linear", mirevo::Ease::Linear},
            {"InQuad", mirevo::Ease::InQuad},
            {"OutQuad", mirevo::Ease::OutQuad},
            {"InOutQuad", mirevo::Ease::InOutQuad},
            {"InCubic", mirevo::Ease::InCubic},
            {"OutCubic", mirevo::Ease::OutCubic},
            {"InOutCubic", mirevo::Ease::InOutCubic},
            {"InSine", mirevo::Ease::InSine},
            {"OutSine", mirevo::Ease::OutSine},
            {"InOutSine", mirevo::Ease::InOutSine},
            {"InBack", mirevo::Ease::InBack},
            {"OutBack", mirevo::Ease::OutBack},
            {"InOutBack", mirevo::Ease::InOutBack},
            {"OutBounce", mirevo::Ease::OutBounce},
            {"OutElastic", mirevo::Ease::OutElastic},
        }};
        const json* v = At(parent, key);
        if (v == nullptr) {
            return;
        }
        if (v->is_string()) {
            for (const auto& [name, ease] : kEases) {
                if (name == v->get_ref<const std::string&>()) {
                    out = ease;
                    return;
                }
            }
        }
        // Reached both for a value that is no string and for an unknown name.
        log.Error("theme: " + std::string(key) + " is not an ease name");
    }
};

}  // namespace

// The values fill the members in declaration order, so a change to the order in UiLabels must be
// repeated in both lists. The prefix test is case-sensitive: "zh-CN" and "zh-TW" read Chinese, an
// empty tag English.
UiLabels UiLabels::For(std::string_view languageTag) {
    if (languageTag.starts_with("zh")) {
        return {"提示", "确定", "取消", "加载中……", "给我们评分", "去评价", "更多游戏"};
    }
    return {"Notice", "OK", "Cancel", "Loading…", "Rate us", "Rate", "More games"};
}

UiTheme UiTheme::Load(mirevo::Engine& engine) {
    UiTheme theme;
    ThemeReader r{engine.log()};
    const json& file = engine.settings().File(kThemeFile);

    // Static because section returns a reference to it, which must stay valid after the lambda
    // returns.
    static const json kEmpty = json::object();
    // A section that is missing or no object reads as an empty one, without a log entry, so its
    // keys all keep their defaults and loops over it do nothing.
    auto section = [&](std::string_view key) -> const json& {
        const json* s = r.At(file, key);
        return s != nullptr && s->is_object() ? *s : kEmpty;
    };

    const json& colors = section("colors");
    r.ColorAt(colors, "panelFill", theme.colors.panelFill);
    r.ColorAt(colors, "textLight", theme.colors.textLight);
    r.ColorAt(colors, "textDark", theme.colors.textDark);
    r.ColorAt(colors, "textMuted", theme.colors.textMuted);
    r.ColorAt(colors, "accent", theme.colors.accent);
    r.ColorAt(colors, "overlayDim", theme.colors.overlayDim);
    // Alpha has its own key because the colour text cannot carry it; without the key the default
    // alpha remains.
    r.Number(colors, "overlayDimAlpha", theme.colors.overlayDim.a);

    const json& fonts = section("fontSizes");
    r.Number(fonts, "title", theme.fontSizes.title);
    r.Number(fonts, "body", theme.fontSizes.body);
    r.Number(fonts, "button", theme.fontSizes.button);
    r.Number(fonts, "small", theme.fontSizes.small);
    r.Number(fonts, "tip", theme.fontSizes.tip);

    const json& buttons = section("buttons");
    r.ColorAt(buttons, "pressedTint", theme.buttons.pressedTint);
    r.Number(buttons, "height", theme.buttons.height);
    r.Number(buttons, "minWidth", theme.buttons.minWidth);
    r.Number(buttons, "labelPaddingX", theme.buttons.labelPaddingX);
    r.Number(buttons, "labelOffsetY", theme.buttons.labelOffsetY);
    if (const json* labels = r.At(buttons, "labelColors"); labels != nullptr && labels->is_object()) {
        // The keys are image names chosen by the file, so they are walked instead of looked up one
        // by one.
        for (const auto& [image, value] : labels->items()) {
            // Supplies the alpha that ParseColor keeps; the red, green and blue parts are replaced
            // on success.
            mirevo::Color c = theme.colors.textDark;
            if (r.ParseColor(value, c)) {
                theme.buttons.labelColors.emplace(image, c);
            } else {
                // The entry is left out of the map, so LabelColor falls back to textDark for this
                // image.
                engine.log().Error("theme: the label colour of " + image + " is not a #RRGGBB colour");
            }
        }
    }

    const json& panel = section("panel");
    r.Number(panel, "padding", theme.panel.padding);
    r.Number(panel, "titleHeight", theme.panel.titleHeight);
    r.Number(panel, "titleRise", theme.panel.titleRise);
    r.Number(panel, "titleMinWidth", theme.panel.titleMinWidth);
    r.Number(panel, "closeIconSize", theme.panel.closeIconSize);
    r.Number(panel, "closeOverhang", theme.panel.closeOverhang);
    r.Number(panel, "buttonRowGap", theme.panel.buttonRowGap);
    r.Number(panel, "contentGap", theme.panel.contentGap);

    const json& box = section("messageBox");
    r.Number(box, "width", theme.messageBox.width);
    r.Number(box, "minHeight", theme.messageBox.minHeight);
    r.Number(box, "contentMaxWidth", theme.messageBox.contentMaxWidth);
    r.Number(box, "buttonWidth", theme.messageBox.buttonWidth);

    const json& tip = section("flyTip");
    r.Number(tip, "height", theme.flyTip.height);
    r.Number(tip, "paddingX", theme.flyTip.paddingX);
    r.Number(tip, "maxWidth", theme.flyTip.maxWidth);
    r.Offset(tip, "startOffset", theme.flyTip.startOffset);
    r.Offset(tip, "endOffset", theme.flyTip.endOffset);
    r.EaseAt(tip, "ease", theme.flyTip.ease);

    const json& spinner = section("spinner");
    r.Number(spinner, "size", theme.spinner.size);
    r.Number(spinner, "stepDegrees", theme.spinner.stepDegrees);
    r.Number(spinner, "stepSeconds", theme.spinner.stepSeconds);

    r.Number(section("bars"), "bottomBarHeight", theme.bars.bottomBarHeight);

    // Each image gets an entry even if some sides are missing: {"left": 20} sets the left border
    // and leaves the other three at the SliceBorder defaults. A value that is no object adds
    // default borders without a log entry.
    for (const auto& [image, value] : section("slices").items()) {
        mirevo::SliceBorder b;
        r.Number(value, "left", b.left);
        r.Number(value, "right", b.right);
        r.Number(value, "top", b.top);
        r.Number(value, "bottom", b.bottom);
        theme.slices.emplace(image, b);
    }

    theme.labels = UiLabels::For(engine.platform().SystemLanguage());
    return theme;
}

// The map compares with std::less<>, so the view is looked up without building a string.
mirevo::SliceBorder UiTheme::Slice(std::string_view image) const {
    auto it = slices.find(image);
    return it == slices.end() ? mirevo::SliceBorder{} : it->second;
}

// The fallback is read from colors at each call, so it follows a later change of textDark.
mirevo::Color UiTheme::LabelColor(std::string_view buttonImage) const {
    auto it = buttons.labelColors.find(buttonImage);
    return it == buttons.labelColors.end() ? colors.textDark : it->second;
}

// Lays the text out once on a single line and a second time, wrapped, only if that line is too
// wide.
mirevo::Vec2 MeasureText(mirevo::Engine& engine, std::string_view text, float fontSize, float maxWidth) {
    mirevo::GlyphAtlas* atlas = mirevo::RenderWorld::Of(engine).glyphs();
    if (atlas == nullptr) {
        return {};
    }
    mirevo::TextBlock block;
    mirevo::TextBlock::Settings settings;
    // The first pass must neither wrap nor cut the text, or its width would not show whether it
    // fits.
    settings.fontSize = fontSize;
    settings.wrap = false;
    settings.truncate = false;
    block.Build(atlas, text, settings);
    if (block.preferredSize().x <= maxWidth) {
        return block.preferredSize();
    }
    settings.wrap = true;
    settings.width = maxWidth;
    block.Build(atlas, text, settings);
    // The width returned is the limit itself, not that of the longest wrapped line: with maxWidth
    // 740, a 600 wide line returns 600 and its height, a 900 wide one returns 740 and the wrapped
    // height.
    return {maxWidth, block.preferredSize().y};
}
