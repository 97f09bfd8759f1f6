/*
 * Turns marked-up text into plain text and the runs that style it. ParseRichText works in two
 * passes: the first reads tags and pairs each closing tag with the innermost open one, the second
 * copies the text between paired tags and keeps a stack of styles, ending a run wherever the style
 * may change. Unpaired tags are left in the copied text. Both entry points replace what the output
 * held and leave at least one run in it, even for empty text.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace mirevo {

namespace {

enum class TagKind { Bold, Size, Color };

// A tag as found in the source: `at` and `length` are in bytes and take in both angle brackets.
// `size` and `color` are filled only for opening tags of that kind, and `matched` is set once the
// partner is found.
struct Tag {
    size_t at = 0;
    size_t length = 0;
    TagKind kind = TagKind::Bold;
    bool closing = false;
    bool matched = false;
    float size = 0;
    Color color;
};

struct NamedColorEntry {
    std::string_view name;
    uint32_t rgb;
};

// The names the phone engine's markup knows, with its values (its "green" is the web's dark green).
constexpr std::array<NamedColorEntry, 24> kNamedColors{{
    {"aqua", 0x00FFFF},    {"black", 0x000000},    {"blue", 0x0000FF},      {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},    {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xFFA500},  {"purple", 0x800080},   {"red", 0xFF0000},       {"silver", 0xC0C0C0},
    {"teal", 0x008080},    {"white", 0xFFFFFF},    {"yellow", 0xFFFF00},    {"pink", 0xFFC0CB},
}};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // The cast matters: tolower is undefined for negative values, which a plain char can hold
        // in UTF-8 text.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::optional<Color> HexColor(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) {
        return std::nullopt;
    }
    uint32_t value = 0;
    auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    // Parsing stops at the first character that isn't a hex digit, so the end check is what
    // rejects "12345G".
    if (error != std::errc() || end != hex.data() + hex.size()) {
        return std::nullopt;
    }
    if (hex.size() == 6) {
        return Color::FromHex(value);
    }
    // The last two of eight digits are alpha: FF000080 gives the colour FF0000 at 128/255, about
    // 0.5.
    return Color::FromHex(value >> 8, static_cast<float>(value & 0xFF) / 255.0f);
}

/// The tag starting at `source[at]` (a '<'), if it is one the markup knows and is well formed.
std::optional<Tag> ReadTag(std::string_view source, size_t at) {
    size_t close = source.find('>', at);
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view body = source.substr(at + 1, close - at - 1);
    Tag tag;
    tag.at = at;
    tag.length = close - at + 1;
    if (!body.empty() && body[0] == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    size_t equals = body.find('=');
    // Without a '=' the search gives npos, and the name is the whole body.
    std::string_view name = body.substr(0, equals);
    std::string_view value = equals == std::string_view::npos ? std::string_view() : body.substr(equals + 1);
    bool hasValue = equals != std::string_view::npos;
    if (name == "b") {
        tag.kind = TagKind::Bold;
        return hasValue ? std::nullopt : std::optional<Tag>(tag);
    }
    if (name == "size") {
        tag.kind = TagKind::Size;
        if (tag.closing) {
            return hasValue ? std::nullopt : std::optional<Tag>(tag);
        }
        float size = 0;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
        // Written as !(size > 0) so that NaN, which from_chars can parse, is refused along with
        // zero and negative sizes.
        if (!hasValue || error != std::errc() || end != value.data() + value.size() || !(size > 0)) {
            return std::nullopt;
        }
        tag.size = size;
        return tag;
    }
    if (name == "color") {
        tag.kind = TagKind::Color;
        if (tag.closing) {
            return hasValue ? std::nullopt : std::optional<Tag>(tag);
        }
        std::optional<Color> color =
            !value.empty() && value[0] == '#' ? HexColor(value.substr(1)) : NamedColor(value);
        if (!hasValue || !color) {
            return std::nullopt;
        }
        tag.color = *color;
        return tag;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Color> NamedColor(std::string_view name) {
    for (const auto& entry : kNamedColors) {
        if (EqualsIgnoringCase(entry.name, name)) {
            return Color::FromHex(entry.rgb);
        }
    }
    return std::nullopt;
}

void PlainText(std::string_view source, RichText& out) {
    out.plain.assign(source);
    out.runs.clear();
    out.runs.push_back({0, static_cast<uint32_t>(source.size()), {}});
}

void ParseRichText(std::string_view source, RichText& out) {
    // First every tag and which ones pair up, then the text: a tag counts only once its partner is known.
    std::vector<Tag> tags;
    // Holds indexes into `tags`, not pointers, because `tags` may reallocate as it grows.
    std::vector<size_t> open;
    for (size_t at = source.find('<'); at != std::string_view::npos; at = source.find('<', at + 1)) {
        std::optional<Tag> tag = ReadTag(source, at);
        // Only the '<' is skipped, so in "a < b <b>x</b>" the real tag after the stray '<' is
        // still found.
        if (!tag) {
            continue;
        }
        tags.push_back(*tag);
        // A closing tag pairs only with the innermost open tag. In "<b><color=red>x</b></color>"
        // the </b> meets an open color and stays unmatched, </color> pairs up, and <b> is left
        // open, so both bold tags are shown as text.
        if (!tag->closing) {
            open.push_back(tags.size() - 1);
        } else if (!open.empty() && tags[open.back()].kind == tag->kind) {
            tags[open.back()].matched = true;
            tags.back().matched = true;
            open.pop_back();
        }
        // Leaves `at` on the '>', so the search goes on just after the tag.
        at += tag->length - 1;
    }

    out.plain.clear();
    out.runs.clear();
    // The bottom entry is the unstyled text. It is never popped, since each matched closing tag
    // has pushed its own style earlier.
    std::vector<TextStyle> stack{TextStyle{}};
    uint32_t runStart = 0;
    auto endRun = [&] {
        auto here = static_cast<uint32_t>(out.plain.size());
        // Adjacent tags leave no text between them, and no empty run is made for that.
        if (here > runStart) {
            out.runs.push_back({runStart, here, stack.back()});
        }
        runStart = here;
    };
    size_t copied = 0;
    for (const Tag& tag : tags) {
        if (!tag.matched) {
            continue;
        }
        out.plain.append(source.substr(copied, tag.at - copied));
        copied = tag.at + tag.length;
        // Has to come before the stack changes, as the run takes the style on top. "a<b>b</b>c"
        // gives "abc" with runs [0,1), [1,2) and [2,3), the middle one bold.
        endRun();
        if (tag.closing) {
            stack.pop_back();
            continue;
        }
        // Starts from the enclosing style, so nested tags add to it.
        TextStyle style = stack.back();
        switch (tag.kind) {
            case TagKind::Bold:
                style.bold = true;
                break;
            case TagKind::Size:
                style.size = tag.size;
                break;
            case TagKind::Color:
                style.color = tag.color;
                break;
        }
        stack.push_back(style);
    }
    out.plain.append(source.substr(copied));
    endRun();
    // Reached when no text is left, as with an empty source or "<b></b>".
    if (out.runs.empty()) {
        out.runs.push_back({0, 0, {}});
    }
}

}  // namespace mirevo
