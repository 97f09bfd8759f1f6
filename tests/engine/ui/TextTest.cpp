/*
 * Checks text from markup to placed glyphs: tags are parsed into plain text and styled runs,
 * characters are broken into lines, and both meet in a laid-out block and in the widget that owns
 * one. The parser and line breaker tests are tables that need no engine or font. The layout tests
 * take the glyph atlas from the engine and are skipped when there is none. Since glyph shapes
 * depend on the installed font, they compare sizes and positions within margins rather than with
 * exact figures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/GlyphAtlas.h"
#include "engine/ui/LineBreaker.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBlock.h"
#include "tests/engine/ui/UiFixture.h"

namespace mirevo {
namespace {

using testing::UiTest;

// Offsets are UTF-8 bytes into the plain text, with the end excluded: a single Chinese character
// is the run 0 to 3.
StyledRun Span(uint32_t begin, uint32_t end, TextStyle style = {}) {
    return {begin, end, style};
}

// The size 0 and the false mean that no size or bold tag applies to the run.
TextStyle Colored(uint32_t rgb, float alpha = 1) {
    return {Color::FromHex(rgb, alpha), 0, false};
}

TEST(RichText, TakesOutWellFormedTagsAndShowsTheRestAsWritten) {
    struct Case {
        const char* source;
        std::string plain;
        std::vector<StyledRun> runs;
    };
    TextStyle size30{std::nullopt, 30, false};
    TextStyle bold{std::nullopt, 0, true};
    TextStyle big{std::nullopt, 55, false};
    TextStyle bigCyan{Color::FromHex(0x00FFE2), 55, false};
    // A tag counts only with a valid value and a matching partner; otherwise it stays in the text
    // as written. Nested tags combine, so T gets both colour and size, while 开 (bytes 1 to 4) has
    // the size alone. Where pairs cross, as in <b><size=3>x</b></size>, the size pair is taken and
    // the bold tags stay as text, leaving the 8 bytes <b>x</b> with the size starting at byte 3.
    const Case cases[] = {
        {"plain", "plain", {Span(0, 5)}},
        {"", "", {Span(0, 0)}},
        {"a<color=#00FF00>b</color>c", "abc", {Span(0, 1), Span(1, 2, Colored(0x00FF00)), Span(2, 3)}},
        {"<color=#FF000080>x</color>", "x", {Span(0, 1, Colored(0xFF0000, 128 / 255.0f))}},
        {"<color=red>红</color>", "红", {Span(0, 3, Colored(0xFF0000))}},
        {"<color=Grey>x</color>", "x", {Span(0, 1, Colored(0x808080))}},
        {"<size=30>x</size>\ny", "x\ny", {Span(0, 1, size30), Span(1, 3)}},
        {"<b>x</b>", "x", {Span(0, 1, bold)}},
        {"<size=55><color=#00FFE2>T</color>开</size>!",
         "T开!",
         {Span(0, 1, bigCyan), Span(1, 4, big), Span(4, 5)}},
        {"<color=#GGGGGG>x</color>", "<color=#GGGGGG>x</color>", {Span(0, 24)}},
        {"<color=sky>x</color>", "<color=sky>x</color>", {Span(0, 20)}},
        {"<size=0>x</size>", "<size=0>x</size>", {Span(0, 16)}},
        {"<b>x", "<b>x", {Span(0, 4)}},
        {"x</b>", "x</b>", {Span(0, 5)}},
        {"<i>x</i>", "<i>x</i>", {Span(0, 8)}},
        {"<b><size=3>x</b></size>", "<b>x</b>", {Span(0, 3), Span(3, 8, {std::nullopt, 3, false})}},
        {"a < b > c", "a < b > c", {Span(0, 9)}},
    };
    // One result object serves all the cases, so the parser has to replace the earlier text and
    // runs, not add to them.
    RichText out;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        ParseRichText(c.source, out);
        EXPECT_EQ(out.plain, c.plain);
        EXPECT_EQ(out.runs, c.runs);
    }
}

/// CJK characters are two units wide, everything else one.
std::vector<std::u32string> Lines(std::u32string_view text, float width, bool wrap = true) {
    std::vector<BreakChar> chars;
    for (char32_t c : text) {
        // One entry per code point keeps the indexes in the resulting spans valid for the text
        // itself, which is why the lines can be cut out with substr below.
        chars.push_back({c, IsCjk(c) ? 2.0f : 1.0f});
    }
    std::vector<LineSpan> spans;
    BreakLines(chars, width, wrap, spans);
    std::vector<std::u32string> lines;
    for (const LineSpan& s : spans) {
        lines.emplace_back(text.substr(s.begin, s.end - s.begin));
    }
    return lines;
}

TEST(LineBreaker, BreaksLatinAtSpacesAndCjkBetweenCharactersKeepingPunctuationAttached) {
    struct Case {
        const char* name;
        std::u32string text;
        float width;
        std::vector<std::u32string> want;
    };
    // With a width of 8, 你好世界 fills the line exactly, but the comma may not start the next one, so
    // 界 moves down with it. With a width of 6, （ would still fit after 你好, yet it may not end a
    // line; then （世界） needs 8, so 界 goes down with its closing bracket. A final line break opens
    // one more, empty line, and empty text still has one line.
    const Case cases[] = {
        {"fits", U"hello world", 11, {U"hello world"}},
        {"at the space", U"hello world", 8, {U"hello", U"world"}},
        {"spaces hang and are swallowed", U"hello   world", 7, {U"hello", U"world"}},
        {"a word longer than the line", U"abcdefghij", 4, {U"abcd", U"efgh", U"ij"}},
        {"between CJK characters", U"你好世界朋友", 8, {U"你好世界", U"朋友"}},
        {"closing punctuation pulls its character along", U"你好世界，朋友", 8, {U"你好世", U"界，朋友"}},
        {"opening punctuation stays with what follows", U"你好（世界）", 6, {U"你好", U"（世", U"界）"}},
        {"Latin then CJK", U"abc你好", 4, {U"abc", U"你好"}},
        {"line breaks", U"ab\ncd\n", 10, {U"ab", U"cd", U""}},
        {"empty", U"", 10, {U""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lines(c.text, c.width), c.want);
    }
    // Without wrapping the width of 3 is ignored, and only line breaks in the text would split it.
    EXPECT_EQ(Lines(U"hello world", 3, false), (std::vector<std::u32string>{U"hello world"}));
}

class TextLayouts : public UiTest {
protected:
    void SetUp() override {
        atlas = RenderWorld::Of(e).glyphs();
        // A skip in SetUp also keeps the test body from running, so the tests can use the atlas
        // without checking it.
        if (atlas == nullptr) {
            GTEST_SKIP() << "no font with Chinese glyphs is installed";
        }
    }
    /// The shown characters of each line.
    static std::vector<std::string> LineTexts(const TextBlock& block) {
        std::vector<std::string> lines(block.lines().size());
        const std::string& plain = block.plain();
        size_t pos = 0;
        char32_t c = 0;
        // Stops go by code point while the text goes by byte, so the loop advances both: i counts
        // characters, and before to pos are the bytes of the current one. A line break has a stop
        // too, so i must move past it even though it is not shown.
        for (size_t i = 0, before = 0; NextCodepoint(plain, pos, c); ++i, before = pos) {
            if (c != '\n') {
                lines[block.stops()[i].line] += plain.substr(before, pos - before);
            }
        }
        // A wrap swallows the spaces it breaks at; they still have stops on the line before.
        for (std::string& line : lines) {
            // For an empty or all-blank line the search gives npos, and npos + 1 wraps to 0, which
            // erases the whole line.
            line.erase(line.find_last_not_of(' ') + 1);
        }
        return lines;
    }
    TextBlock::Settings Settings(float width, float height, float size = 40) {
        TextBlock::Settings s;
        s.fontSize = size;
        s.width = width;
        s.height = height;
        return s;
    }
    GlyphAtlas* atlas = nullptr;
};

TEST_F(TextLayouts, ChineseWrapsBetweenCharactersAndEnglishAtSpacesWithinTheWidth) {
    TextBlock block;
    // At size 40 a line of 400 holds about ten Chinese characters, so these 28 need at least three
    // lines.
    block.Build(atlas, "终端升级后会获得技能点，升级后重置金币数量和员工相关数据", Settings(400, 1000));
    ASSERT_GE(block.lines().size(), 3u);
    for (const std::string& line : LineTexts(block)) {
        // rfind with position 0 can match only at the start, so it returns 0 just when the line
        // begins with the comma.
        EXPECT_NE(line.rfind("，", 0), 0u) << line;
    }
    for (const TextBlock::Glyph& g : block.glyphs()) {
        // The one unit of slack on either side allows for glyph edges that reach slightly past
        // their advance.
        EXPECT_GE(g.x0, -1);
        EXPECT_LE(g.x1, 401);
    }
    block.Build(atlas, "Thank you for playing our game", Settings(300, 1000));
    std::vector<std::string> lines = LineTexts(block);
    ASSERT_GE(lines.size(), 2u);
    // Whole words on each line, the spaces between lines swallowed.
    std::string joined;
    for (const std::string& line : lines) {
        ASSERT_FALSE(line.empty());
        EXPECT_NE(line.front(), ' ');
        joined += (joined.empty() ? "" : " ") + line;
    }
    // Putting one space back at each wrap restores the sentence, which shows that no word was
    // split or lost.
    EXPECT_EQ(joined, "Thank you for playing our game");
    for (const TextBlock::Glyph& g : block.glyphs()) {
        EXPECT_LE(g.x1, 301);
    }
}

TEST_F(TextLayouts, TruncationDropsLinesBelowTheRectangleAndAlignmentCentresTheBlock) {
    TextBlock block;
    TextBlock::Settings s = Settings(400, 100);
    block.Build(atlas, "one\ntwo\nthree\nfour", s);
    // Truncation keeps all four lines in the list and marks those that don't fit as not shown; it
    // is their glyphs that are left out.
    ASSERT_EQ(block.lines().size(), 4u);
    int shown = 0;
    for (const auto& line : block.lines()) {
        shown += line.shown ? 1 : 0;
    }
    EXPECT_GE(shown, 1);
    EXPECT_LT(shown, 4);
    for (const TextBlock::Glyph& g : block.glyphs()) {
        // The origin is the rectangle's upper-left corner with y up, so the bottom of this 100
        // high rectangle is at -100.
        EXPECT_GE(g.y0, -100.5f);
    }
    s.truncate = false;
    block.Build(atlas, "one\ntwo\nthree\nfour", s);
    // The ink rectangle's y is its lower edge, so below -100 means that the text now runs out of
    // the rectangle.
    EXPECT_LT(block.inkBounds().y, -100);

    s = Settings(400, 300);
    s.alignment = TextAnchor::MiddleCenter;
    block.Build(atlas, "中", s);
    Rect ink = block.inkBounds();
    // The middle of a 400 × 300 rectangle is (200, -150). The vertical margin is wider because a
    // glyph's ink need not be centred in its line.
    EXPECT_NEAR(ink.x + ink.width / 2, 200, 4);
    EXPECT_NEAR(ink.y + ink.height / 2, -150, 8);
}

TEST_F(TextLayouts, ASizeTagMakesItsLineTallerAndItsGlyphsBigger) {
    TextBlock block;
    block.Build(atlas, "当前终端\n<size=80>技能</size>", Settings(800, 1000, 30));
    ASSERT_EQ(block.lines().size(), 2u);
    // 80 against 30 is a factor of about 2.7, so twice as large leaves room for rounding and font
    // metrics.
    EXPECT_GT(block.lines()[1].height, block.lines()[0].height * 2);
    // Four glyphs on the first line and two on the second; the line break makes none, so index 4
    // is the first large one.
    ASSERT_EQ(block.glyphs().size(), 6u);
    float small = block.glyphs()[0].y1 - block.glyphs()[0].y0;
    float big = block.glyphs()[4].y1 - block.glyphs()[4].y0;
    EXPECT_GT(big, small * 2);
    // Glyphs are rasterised for the output: at half a pixel per unit the same text has the same layout.
    TextBlock::Settings half = Settings(800, 1000, 30);
    // The sizes 30 and 80 are now rasterised at 15 and 40 pixels, and rounding at that scale is
    // why heights may differ by a tenth.
    half.pixelsPerUnit = 0.5f;
    TextBlock other;
    other.Build(atlas, "当前终端\n<size=80>技能</size>", half);
    EXPECT_NEAR(other.lines()[1].height, block.lines()[1].height, block.lines()[1].height * 0.1f);
}

TEST_F(TextLayouts, ATextLaysOutAgainOnlyWhenSomethingChanged) {
    SceneObject& label = Box(canvasObject, "Label", {0, 0}, {400, 100});
    auto& text = label.AddComponent<Text>();
    text.SetText("Lv:<color=#00FF00>3</color>");
    UiWorld::Of(e).Layout();
    // The tags leave Lv:3, so glyph 3 is the coloured digit.
    ASSERT_EQ(text.block().glyphs().size(), 4u);
    EXPECT_TRUE(text.block().glyphs()[3].color.has_value());
    const TextBlock::Glyph* first = text.block().glyphs().data();
    float x = first->x0;
    UiWorld::Of(e).Layout();
    EXPECT_EQ(text.block().glyphs()[0].x0, x);
    text.SetAlignment(TextAnchor::UpperRight);
    UiWorld::Of(e).Layout();
    EXPECT_GT(text.block().glyphs()[0].x0, x + 100);
    RectTransform::Of(label).SetSizeDelta({600, 100});
    // Read before the next layout, this is still the position for a width of 400. Right-aligned
    // text measured from the left edge then moves by the full 200 of extra width.
    float before = text.block().glyphs()[0].x0;
    UiWorld::Of(e).Layout();
    EXPECT_NEAR(text.block().glyphs()[0].x0, before + 200, 0.5f);
}

}  // namespace
}  // namespace mirevo
