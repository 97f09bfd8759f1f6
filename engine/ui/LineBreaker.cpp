/*
 * Splits a run of characters with known advances into lines, filling each one as far as the width
 * allows. BreakLines scans forward, remembers the last place where CanBreakBetween permits a break
 * and falls back to it on overflow. Lines come out as index ranges into the input, with trailing
 * spaces left out of the shown part and its width.
 */
#include "engine/ui/LineBreaker.h"

#include <string_view>

namespace mirevo {

namespace {

// Widths are sums of float advances; a line that fits exactly must not break on rounding.
constexpr float kFitTolerance = 0.01f;

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

bool OneOf(char32_t c, std::u32string_view set) {
    return set.find(c) != std::u32string_view::npos;
}

// The prohibitions come first, so closing punctuation stays with the CJK character before it.
// Refusing a break before a space keeps spaces at the end of the line they follow.
bool CanBreakBetween(char32_t before, char32_t after) {
    if (NoBreakBefore(after) || NoBreakAfter(before) || IsSpace(after)) {
        return false;
    }
    return IsSpace(before) || IsCjk(before) || IsCjk(after);
}

}  // namespace

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool NoBreakBefore(char32_t c) {
    return OneOf(c, U"，。！？、：；）》」』】〕〉〗…—～·ー’”,.!?:;)]}%");
}

bool NoBreakAfter(char32_t c) {
    return OneOf(c, U"（《「『【〔〈〖‘“([{");
}

// With advances of 10 and a maxWidth of 35, "aa bb" overflows at index 3 and gives {0, 2, 3, 20}
// and {3, 5, 5, 20}.
void BreakLines(std::span<const BreakChar> chars, float maxWidth, bool wrap, std::vector<LineSpan>& out) {
    out.clear();
    const auto n = static_cast<uint32_t>(chars.size());
    uint32_t start = 0;
    while (true) {
        uint32_t end = n;
        uint32_t next = n;
        bool hardBreak = false;
        bool softBreak = false;
        uint32_t lastChance = UINT32_MAX;  // a break is allowed just before this character
        float width = 0;
        for (uint32_t i = start; i < n; ++i) {
            char32_t c = chars[i].codepoint;
            if (c == '\n') {
                end = i;
                next = i + 1;
                hardBreak = true;
                break;
            }
            if (i > start && CanBreakBetween(chars[i - 1].codepoint, c)) {
                lastChance = i;
            }
            float widened = width + chars[i].advance;
            // Requiring i > start gives each wrapped line at least one character, so the loop
            // advances even at zero width. Spaces may overhang, as they are trimmed below.
            if (wrap && i > start && !IsSpace(c) && widened > maxWidth + kFitTolerance) {
                // Without an allowed break on the line, a long word is cut right before the
                // character that overflows.
                end = lastChance != UINT32_MAX ? lastChance : i;
                next = end;
                softBreak = true;
                break;
            }
            width = widened;
        }
        uint32_t shown = end;
        while (shown > start && IsSpace(chars[shown - 1].codepoint)) {
            --shown;
        }
        // Summed again because `width` may include trimmed spaces and characters past the break.
        float shownWidth = 0;
        for (uint32_t i = start; i < shown; ++i) {
            shownWidth += chars[i].advance;
        }
        if (softBreak) {
            while (next < n && IsSpace(chars[next].codepoint)) {
                ++next;
            }
        }
        out.push_back({start, shown, next, shownWidth});
        // A newline at the very end goes round once more and adds an empty last line; empty input
        // also yields one empty line.
        if (!hardBreak && (!softBreak || next >= n)) {
            break;
        }
        start = next;
    }
}

}  // namespace mirevo
