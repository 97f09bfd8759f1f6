/*
 * Types into an input field through key and text events and checks its text, caret, focus and the
 * events it reports. The fixture builds the field with a text and a placeholder and collects what
 * onValueChanged and onEndEdit deliver. Focus must come first, because keys sent before it change
 * nothing; after that, committed text, edit keys and compositions go through the event system to
 * the field. Return, Escape, a press elsewhere and deactivation each end the edit and give one
 * entry in `ends`.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "tests/engine/ui/UiFixture.h"

namespace mirevo {
namespace {

using testing::UiTest;
using Type = PointerEvent::Type;

/// A 400 × 80 field at the canvas centre with its text and placeholder, and what its events said.
class Typing : public UiTest {
protected:
    Typing() {
        SceneObject& object = Panel(canvasObject, "CodeInput", {0, 0}, {400, 80});
        field = &object.AddComponent<InputField>();
        SceneObject& textObject = Box(object, "Text", {0, 0}, {0, 0});
        // Anchors at opposite corners with a size of zero stretch the text over the whole field,
        // whatever size the field has.
        RectTransform::Of(textObject).SetAnchors({0, 0}, {1, 1});
        text = &textObject.AddComponent<Text>();
        hint = &Box(object, "Placeholder", {0, 0}, {380, 60}).AddComponent<Text>();
        hint->SetText("请输入兑换码");
        field->textComponent = text;
        field->placeholder = hint;
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
        e.Frame(1.0 / 30);
    }
    void Key(int32_t key, uint16_t mod = 0) { events->DispatchKey(KeyEvent::Key(key, mod)); }
    void Typed(const char* s) { events->DispatchKey(KeyEvent::Typed(s)); }
    // ASSERT_TRUE returns from this helper alone on a failure, so the calling test would carry on
    // without the focus.
    void Focus() { ASSERT_TRUE(UiInput::Click(e, field->gameObject())); }

    InputField* field = nullptr;
    Text* text = nullptr;
    Text* hint = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(Typing, APressFocusesTheFieldAndStartsTextInputWhereTheFieldIs) {
    EXPECT_FALSE(field->isFocused());
    Typed("lost");
    EXPECT_EQ(field->text(), "") << "no keyboard before the focus";
    Focus();
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(events->selected(), &field->gameObject());
    EXPECT_EQ(textInput->starts, 1);
    EXPECT_TRUE(textInput->on);
    // 400 × 80 around the centre of a 1080 × 1920 output, from the top-left.
    EXPECT_EQ(textInput->rect.x, 340);
    EXPECT_EQ(textInput->rect.y, 920);
    EXPECT_EQ(textInput->rect.w, 400);
    EXPECT_EQ(textInput->rect.h, 80);

    Pointer(Type::Down, {0, 500});
    Pointer(Type::Up, {0, 500});
    EXPECT_FALSE(field->isFocused()) << "a press elsewhere ends the edit";
    EXPECT_FALSE(textInput->on);
    // The end is reported even though nothing was typed.
    EXPECT_EQ(ends, (std::vector<std::string>{""}));
}

TEST_F(Typing, CommittedTextGoesInAtTheCaretAndTheKeysEditIt) {
    Focus();
    EXPECT_TRUE(hint->enabled());
    Typed("abc");
    EXPECT_EQ(field->text(), "abc");
    EXPECT_FALSE(hint->enabled());
    Key(SDLK_BACKSPACE);
    EXPECT_EQ(field->text(), "ab");
    Key(SDLK_LEFT);
    Typed("X");
    EXPECT_EQ(field->text(), "aXb");
    Key(SDLK_HOME);
    Key(SDLK_DELETE);
    EXPECT_EQ(field->text(), "Xb");
    Key(SDLK_END);
    Typed("兑换");
    // The caret moves from 4 to 3, between the two new characters, and Backspace then removes the
    // first of them whole. Caret positions count characters, not the bytes of their encoding.
    Key(SDLK_LEFT);
    Key(SDLK_BACKSPACE);
    EXPECT_EQ(field->text(), "Xb换");
    EXPECT_EQ(field->caretPosition(), 2);
    Key(SDLK_RIGHT);
    // The caret is already at the end, so the second step right leaves it at 3.
    Key(SDLK_RIGHT);
    EXPECT_EQ(field->caretPosition(), 3);
    // One entry for each edit, in order; moving the caret adds none.
    EXPECT_EQ(changes, (std::vector<std::string>{"abc", "ab", "aXb", "Xb", "Xb兑换", "Xb换"}));
    EXPECT_EQ(text->text(), "Xb换");
    Key(SDLK_RETURN);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Xb换"}));
}

TEST_F(Typing, AnInputMethodsCompositionShowsAtTheCaretUntilItIsCommitted) {
    Focus();
    Typed("ab");
    Key(SDLK_LEFT);
    events->DispatchKey(KeyEvent::Composing("zhong", 5));
    EXPECT_EQ(field->text(), "ab");
    EXPECT_EQ(text->text(), "azhongb");
    // The composition sits after the "a", at caret 1, and its own cursor is at 5, so the shown
    // caret is 1 + 5.
    EXPECT_EQ(field->shownCaret(), 6);
    Key(SDLK_BACKSPACE);
    EXPECT_EQ(field->text(), "ab") << "the input method handles its own keys while composing";
    // An empty composition means the input method gave up; the shown text falls back to the
    // field's own.
    events->DispatchKey(KeyEvent::Composing("", 0));
    EXPECT_EQ(text->text(), "ab");
    events->DispatchKey(KeyEvent::Composing("zhongwen", 8));
    Typed("中文");
    EXPECT_EQ(field->text(), "a中文b");
    EXPECT_EQ(text->text(), "a中文b");
    EXPECT_EQ(field->caretPosition(), 3);
    // Composing never shows up here: the field's text changes when text is committed, which
    // replaces the composition.
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "a中文b"}));
}

TEST_F(Typing, TheLimitAndTheContentTypeFilterWhatComesIn) {
    struct Case {
        const char* name;
        InputField::ContentType type;
        int limit;
        std::vector<const char*> typed;
        std::string want;
    };
    using C = InputField::ContentType;
    // A limit of 0 means no limit. Text that does not fit is cut, not refused whole: after "1234"
    // just the "5" of "5678" goes in. In the integer case the later "-" is dropped because a sign
    // belongs at the start.
    const Case cases[] = {
        {"limit", C::Standard, 5, {"1234", "5678"}, "12345"},
        {"limit counts characters", C::Standard, 3, {"兑换码兑换"}, "兑换码"},
        {"no control characters", C::Standard, 0, {"a\nb\tc"}, "abc"},
        {"integer", C::IntegerNumber, 0, {"-12a3", "-"}, "-123"},
        {"alphanumeric", C::Alphanumeric, 0, {"ab-c 中1", "Z"}, "abc1Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field->SetText("");
        field->contentType = c.type;
        field->characterLimit = c.limit;
        Focus();
        for (const char* s : c.typed) {
            Typed(s);
        }
        EXPECT_EQ(field->text(), c.want);
        // Ends the edit, so that the next case sets up its text and limits on an unfocused field.
        Key(SDLK_RETURN);
    }
    field->contentType = C::Standard;
    field->characterLimit = 0;
    field->SetText("");
    textInput->clipboard = "TAPGIFT-2024\n";
    Focus();
    Key(SDLK_v, KMOD_LCTRL);
    // A bare V key inserts nothing, since letters arrive as typed text; with Ctrl it pastes, and
    // the filter drops the line break of the clipboard.
    Key(SDLK_v);
    EXPECT_EQ(field->text(), "TAPGIFT-2024");
}

TEST_F(Typing, EscapePutsTheOldTextBackAndTheCaretBlinksOnTheGameClock) {
    field->SetText("OLD");
    // Leaves in the list just what the typing and Escape report.
    changes.clear();
    Focus();
    Typed("ER");
    EXPECT_TRUE(field->CaretVisible());
    e.Frame(0.3);
    EXPECT_TRUE(field->CaretVisible());
    // One blink takes 1 / 0.85, about 1.18 s, and the caret is lit for the first half, about 0.59
    // s. So it is still lit at 0.3 s and dark at 0.6 s.
    e.Frame(0.3);
    EXPECT_FALSE(field->CaretVisible()) << "past half of a blink at 0.85 per second";
    Typed("!");
    EXPECT_TRUE(field->CaretVisible()) << "typing lights it again";
    Key(SDLK_ESCAPE);
    EXPECT_EQ(field->text(), "OLD");
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(field->CaretVisible());
    // Escape reports the restored text as a change too, before the edit ends with it.
    EXPECT_EQ(changes, (std::vector<std::string>{"OLDER", "OLDER!", "OLD"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"OLD"}));
}

TEST_F(Typing, UiInputTypesIntoAReachableFieldAndDeactivationEndsTheEdit) {
    EXPECT_TRUE(UiInput::Type(e, field->gameObject(), "ABCDEFGHIJ"));
    EXPECT_EQ(field->text(), "ABCDEFGHIJ");
    field->gameObject().SetActive(false);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(textInput->on);
    EXPECT_EQ(events->selected(), nullptr);
    EXPECT_EQ(ends, (std::vector<std::string>{"ABCDEFGHIJ"}));
    field->gameObject().SetActive(true);
    // The field is active again but covered by the dialog, so the typing must be refused and the
    // text kept.
    Panel(canvasObject, "Dialog", {0, 0}, {800, 800});
    EXPECT_FALSE(UiInput::Type(e, field->gameObject(), "K"));
    EXPECT_EQ(field->text(), "ABCDEFGHIJ");
}

}  // namespace
}  // namespace mirevo
