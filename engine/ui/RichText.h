#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace mirevo {

/// What the markup says about a stretch of text; fields left unset keep the text's own settings.
struct TextStyle {
    std::optional<Color> color;
    float size = 0;  // canvas units; 0 for the text's own font size
    bool bold = false;
    bool operator==(const TextStyle&) const = default;
};

/// A stretch of the plain text, as byte offsets [begin, end), and its style.
struct StyledRun {
    uint32_t begin = 0;
    uint32_t end = 0;
    TextStyle style;
    bool operator==(const StyledRun&) const = default;
};

/// Text with its markup taken out: the characters to show and the runs that style them, end to end.
struct RichText {
    std::string plain;
    std::vector<StyledRun> runs;
};

/// Reads the markup `<b>…</b>`, `<size=N>…</size>` and `<color=V>…</color>`, V being #RRGGBB, #RRGGBBAA or
/// a colour name (red, green, blue, yellow, white, black, orange, grey, …). Tags nest; a tag that is
/// malformed, unknown, not closed or closed out of order is shown as it is written. Reuses `out`'s storage.
void ParseRichText(std::string_view source, RichText& out);

/// The plain text as one run, for texts that take no markup.
void PlainText(std::string_view source, RichText& out);

/// A colour by the name the markup accepts ("red", "grey"), case-insensitive.
std::optional<Color> NamedColor(std::string_view name);

}  // namespace mirevo
