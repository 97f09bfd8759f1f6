#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace mirevo {

/// One character to be set on a line, and how far it moves the pen.
struct BreakChar {
    char32_t codepoint = 0;
    float advance = 0;
};

/// Characters [begin, end) are shown on the line and are `width` wide; the next line starts at `next`.
/// The characters between end and next are what the break swallowed: trailing spaces and the '\n'.
struct LineSpan {
    uint32_t begin = 0;
    uint32_t end = 0;
    uint32_t next = 0;
    float width = 0;
    bool operator==(const LineSpan&) const = default;
};

/// Chinese, Japanese and Korean characters, which may break between any two of them.
bool IsCjk(char32_t c);
/// Closing punctuation ("，。！？、）" …), which never starts a line.
bool NoBreakBefore(char32_t c);
/// Opening punctuation ("（《「" …), which never ends a line.
bool NoBreakAfter(char32_t c);

/// Splits `chars` into lines at every '\n' and, with `wrap`, wherever the next character would pass
/// `maxWidth`: after spaces in Latin text, between CJK characters (keeping closing punctuation with the
/// character before it), or inside a word that is longer than a line. Spaces may hang past the width.
/// There is always at least one line. Reuses `out`'s storage.
void BreakLines(std::span<const BreakChar> chars, float maxWidth, bool wrap, std::vector<LineSpan>& out);

}  // namespace mirevo
