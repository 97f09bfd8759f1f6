#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace mirevo {
class Engine;
}

/// The labels the dialogs show that no caller passes, in the display language.
struct UiLabels {
    std::string messageTitle;
    std::string okLabel;
    std::string cancelLabel;
    std::string loadingTip;
    std::string rateTitle;
    std::string rateButton;
    std::string adsTitle;

    /// "zh…" tags read Chinese, every other (or an unknown) language English.
    static UiLabels For(std::string_view languageTag);
};

/// The UI kit's theme (`settings/theme.json`) as plain values, read once when the UI is built. Sizes are
/// canvas units of the 1080 × 1920 reference; a value missing from the file keeps the default here,
/// which is what the shipped file holds.
struct UiTheme {
    struct Colors {
        mirevo::Color panelFill = mirevo::Color::FromHex(0x414C78);
        mirevo::Color textLight = mirevo::Color::FromHex(0xF4F1EA);
        mirevo::Color textDark = mirevo::Color::FromHex(0x22203A);
        mirevo::Color textMuted = mirevo::Color::FromHex(0x9AA3B8);
        mirevo::Color accent = mirevo::Color::FromHex(0x45D0E6);
        /// The dim behind pop-ups, its alpha included.
        mirevo::Color overlayDim = mirevo::Color::FromHex(0x0E1018, 0.62f);
    };
    struct FontSizes {
        float title = 56;
        float body = 40;
        float button = 44;
        float small = 32;
        float tip = 40;
    };
    struct Buttons {
        mirevo::Color pressedTint = mirevo::Color::FromHex(0xC2C2CC);
        float height = 120;
        float minWidth = 200;
        float labelPaddingX = 40;
        /// The face sits above the deeper lower lip, so labels are raised to its middle.
        float labelOffsetY = 5;
        std::map<std::string, mirevo::Color, std::less<>> labelColors;
    };
    struct Panel {
        float padding = 48;
        float titleHeight = 112;
        float titleRise = 56;
        float titleMinWidth = 400;
        float closeIconSize = 96;
        float closeOverhang = 12;
        float buttonRowGap = 40;
        float contentGap = 32;
    };
    struct MessageBox {
        float width = 860;
        float minHeight = 520;
        float contentMaxWidth = 740;
        float buttonWidth = 320;
    };
    struct FlyTip {
        float height = 96;
        float paddingX = 56;
        float maxWidth = 960;
        mirevo::Vec3 startOffset{0, -40, 0};
        mirevo::Vec3 endOffset{0, 120, 0};
        mirevo::Ease ease = mirevo::Ease::OutQuad;
    };
    struct Spinner {
        float size = 128;
        float stepDegrees = 45;
        float stepSeconds = 0.08f;
    };

    struct Bars {
        float bottomBarHeight = 240;
    };

    Colors colors;
    FontSizes fontSizes;
    Buttons buttons;
    Panel panel;
    MessageBox messageBox;
    FlyTip flyTip;
    Spinner spinner;
    Bars bars;
    std::map<std::string, mirevo::SliceBorder, std::less<>> slices;
    UiLabels labels;

    /// The theme of `engine`'s assets with the labels of the system language. Values that do not read
    /// are logged and keep their defaults.
    static UiTheme Load(mirevo::Engine& engine);

    /// The 9-slice borders of a kit image by name; none for an image drawn whole.
    mirevo::SliceBorder Slice(std::string_view image) const;
    /// The label colour of a button image, ink when the theme names none.
    mirevo::Color LabelColor(std::string_view buttonImage) const;
};

/// The size `text` takes at `fontSize` in the game font, in canvas units: on one line, or wrapped at
/// `maxWidth` when it would be wider. Zero without a font.
mirevo::Vec2 MeasureText(mirevo::Engine& engine, std::string_view text, float fontSize, float maxWidth);
