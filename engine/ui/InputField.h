#pragma once

#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace mirevo {

class Graphic;
class Text;

/// A one-line text box. A press gives it the keyboard (it becomes the event system's selected object and
/// turns SDL's text input on, with the input method's window placed at the field); typed text goes in at
/// the caret, an input method's unfinished composition shows underlined at the caret until it is
/// committed, and Backspace, Delete, the arrows, Home, End and Ctrl+V edit as usual. Enter, a press
/// elsewhere or deactivation end the edit (onEndEdit); Escape ends it and restores the text it began with.
/// The text it shows goes to textComponent (markup off); the placeholder is drawn while it is empty.
class InputField : public Selectable, public SelectHandler, public KeyboardHandler {
public:
    enum class ContentType { Standard, IntegerNumber, Alphanumeric };

    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    /// The most characters it holds; 0 for no limit.
    int characterLimit = 0;
    /// Which characters it accepts: any printable ones, digits with a leading minus, or ASCII letters and
    /// digits.
    ContentType contentType = ContentType::Standard;
    /// Blinks per second of game time; 0 keeps the caret lit.
    float caretBlinkRate = 0.85f;
    /// Canvas units.
    float caretWidth = 3;
    Color caretColor{0.2f, 0.2f, 0.2f, 1};
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    /// Replaces the text (filtered by the content type and cut to the limit); onValueChanged hears of a
    /// change. The caret goes to the end.
    void SetText(std::string_view text);
    bool isFocused() const { return focused_; }
    /// In characters from the start.
    int caretPosition() const { return caret_; }
    const std::string& composition() const { return composition_; }
    /// Where the caret is drawn, as a character of the shown string (text with the composition inside).
    int shownCaret() const;
    int compositionLength() const;
    bool CaretVisible() const;

    void Start() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view text) override;
    void OnTextComposition(std::string_view text, int cursor) override;
    void OnKeyDown(int32_t key, uint16_t modifiers) override;

private:
    void Activate();
    void Deactivate(bool restore);
    /// Inserts what `text` holds that the content type accepts, up to the limit.
    void Insert(std::string_view text);
    void Edited(const std::string& before);
    void Show();
    void PlaceCaretAt(Vec2 screen);
    void PlaceInputMethodWindow();

    std::string text_;
    std::string composition_;
    int compositionCursor_ = 0;
    int caret_ = 0;
    bool focused_ = false;
    double blinkStart_ = 0;
    std::string original_;
    std::string shown_;
};

}  // namespace mirevo
