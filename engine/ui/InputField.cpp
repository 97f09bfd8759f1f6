/*
 * Keeps the edited text, the caret and the input method's composition, and turns pointer, key and
 * text events into changes of them. The committed text and the composition are stored apart and
 * joined only by Show, which feeds the text component and the placeholder. Changes to the text
 * save the old string, alter text_ and caret_, then go through Edited, which redraws and reports a
 * real difference. Focus runs through the event system's selection: OnSelect activates, and
 * OnDeselect ends the edit. Caret positions count characters, so they are converted with ByteOf
 * before text_ is touched.
 */
#include "engine/ui/InputField.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputCaret.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiWorld.h"

namespace mirevo {

namespace {

// Counts by decoding from the start, so the cost grows with the length of the string.
int CharCount(std::string_view s) {
    int n = 0;
    size_t pos = 0;
    char32_t c = 0;
    while (NextCodepoint(s, pos, c)) {
        ++n;
    }
    return n;
}

/// The byte where character `index` starts (the end for an index past it).
size_t ByteOf(std::string_view s, int index) {
    size_t pos = 0;
    char32_t c = 0;
    for (int i = 0; i < index; ++i) {
        if (!NextCodepoint(s, pos, c)) {
            break;
        }
    }
    return pos;
}

// The first byte tells the length of the sequence and each later byte carries six bits. U+00E9
// takes the second branch and becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsAsciiAlphanumeric(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Null when the engine has no event system, so callers check it and editing goes on without a
// backend.
TextInputBackend* Backend(Engine& engine) {
    auto* events = engine.GetSystem<EventSystem>();
    return events != nullptr ? &events->textInput() : nullptr;
}

}  // namespace

// The cursor counts only during a composition, because clearing the composition leaves its old
// value behind. With the caret at 3 and the cursor at 2 inside a composition, the result is 5.
int InputField::shownCaret() const {
    return caret_ + (composition_.empty() ? 0 : compositionCursor_);
}

int InputField::compositionLength() const {
    return CharCount(composition_);
}

bool InputField::CaretVisible() const {
    if (!focused_) {
        return false;
    }
    if (caretBlinkRate <= 0) {
        return true;
    }
    // At the default rate of 0.85 a period lasts about 1.18 seconds, with the caret lit for the
    // first half. Setting blinkStart_ to the current time therefore shows the caret at once.
    double period = 1.0 / caretBlinkRate;
    double since = engine().clock().timeAsDouble() - blinkStart_;
    return std::fmod(std::max(since, 0.0), period) < period * 0.5;
}

void InputField::Start() {
    Text* text = textComponent.Get();
    if (text == nullptr) {
        return;
    }
    // With markup on, typed tags would vanish from the layout and its stops would no longer match
    // character indices.
    text->SetRichText(false);
    // The caret draws over the text in the text's own rectangle: same size and pivot, so the same space.
    SceneObject& caretObject = text->gameObject().CreateChild("Caret");
    RectTransform& caretRect = RectTransform::Of(caretObject);
    // Anchors at the parent's opposite corners with a zero size delta make the caret's rectangle
    // follow the text's size.
    caretRect.SetAnchors({0, 0}, {1, 1});
    caretRect.SetPivot(text->rectTransform().pivot());
    caretRect.SetSizeDelta({0, 0});
    caretRect.SetAnchoredPosition({0, 0});
    caretObject.AddComponent<InputCaret>().field = this;
    Show();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (focused_) {
        // Ending the edit before clearing the selection means a following OnDeselect finds the
        // focus gone, so onEndEdit is raised once.
        Deactivate(false);
    }
    if (auto* events = engine().GetSystem<EventSystem>();
        events != nullptr && events->selected() == &gameObject()) {
        events->SetSelected(nullptr);
    }
}

void InputField::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    // The first press gives the focus with the caret at the end; later ones move the caret.
    bool hadFocus = focused_;
    // Selecting can activate the field, which is why hadFocus is read beforehand.
    if (auto* events = engine().GetSystem<EventSystem>()) {
        events->SetSelected(&gameObject());
    }
    // During a composition the caret stays put, since the composition is shown at that index.
    if (hadFocus && composition_.empty()) {
        PlaceCaretAt(data.position);
    }
}

void InputField::OnSelect() {
    if (IsInteractable()) {
        Activate();
    }
}

void InputField::OnDeselect() {
    Deactivate(false);
}

void InputField::Activate() {
    // Returning early keeps original_ as the text from the start of the edit, which Escape needs.
    if (focused_) {
        return;
    }
    focused_ = true;
    original_ = text_;
    caret_ = CharCount(text_);
    composition_.clear();
    blinkStart_ = engine().clock().timeAsDouble();
    if (TextInputBackend* backend = Backend(engine())) {
        backend->Start();
        PlaceInputMethodWindow();
    }
    Show();
}

// Ends the edit, dropping any uncommitted composition. With `restore`, onValueChanged is raised
// before onEndEdit, and only if the text differs from the original.
void InputField::Deactivate(bool restore) {
    if (!focused_) {
        return;
    }
    // Cleared before any callback, so a nested call returns at once.
    focused_ = false;
    composition_.clear();
    if (TextInputBackend* backend = Backend(engine())) {
        backend->Stop();
    }
    if (restore && text_ != original_) {
        std::string before = text_;
        text_ = original_;
        // The caret may now lie past the end of the restored text; ByteOf then gives the end, and
        // the next Activate sets the caret anew.
        Edited(before);
    }
    Show();
    onEndEdit.Invoke(text_);
}

void InputField::PlaceInputMethodWindow() {
    TextInputBackend* backend = Backend(engine());
    if (backend == nullptr) {
        return;
    }
    Vec2 corners[4];
    rectTransform().GetWorldCorners(corners);
    float x0 = corners[0].x;
    float x1 = corners[0].x;
    float y0 = corners[0].y;
    float y1 = corners[0].y;
    // The bounding box of all four corners keeps the width and height from going negative when the
    // rectangle is rotated or mirrored.
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    auto height = static_cast<float>(UiWorld::Of(engine()).screenHeight());
    // The backend's rectangle is given by its top edge measured downwards: with a screen height of
    // 1080 and y1 at 300 the top is 780.
    backend->SetRect(static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(height - y1)),
                     static_cast<int>(std::lround(x1 - x0)), static_cast<int>(std::lround(y1 - y0)));
}

void InputField::SetText(std::string_view text) {
    std::string before = text_;
    // Emptying the text and resetting the caret first lets Insert count the limit from zero and
    // accept a leading minus.
    text_.clear();
    caret_ = 0;
    Insert(text);
    Edited(before);
}

// Rejected characters are skipped without using up the limit, and reaching the limit drops the
// rest. With a limit of 5, "abc" and the caret at 1, inserting "xyz" gives "axybc" and moves the
// caret to 3.
void InputField::Insert(std::string_view text) {
    int count = CharCount(text_);
    std::string accepted;
    size_t pos = 0;
    char32_t c = 0;
    int at = caret_;
    while (NextCodepoint(text, pos, c)) {
        if (characterLimit > 0 && count >= characterLimit) {
            break;
        }
        bool ok = false;
        switch (contentType) {
            case ContentType::Standard:
                // Control characters are dropped, so line breaks and tabs in pasted text do not
                // get in.
                ok = c >= 0x20 && c != 0x7F;
                break;
            case ContentType::IntegerNumber:
                // A minus passes only at position 0 and only if the text doesn't already start
                // with one: "-12" inserted before "7" gives "-127".
                ok = (c >= '0' && c <= '9') ||
                     (c == '-' && at == 0 && (text_.empty() || text_[0] != '-') && accepted.empty());
                break;
            case ContentType::Alphanumeric:
                ok = IsAsciiAlphanumeric(c);
                break;
        }
        if (ok) {
            AppendUtf8(accepted, c);
            ++count;
            ++at;
        }
    }
    text_.insert(ByteOf(text_, caret_), accepted);
    caret_ = at;
}

// Also runs after plain caret moves, where it only restarts the blink and redraws. Show comes
// before the callback, so a listener finds the text component up to date.
void InputField::Edited(const std::string& before) {
    blinkStart_ = engine().clock().timeAsDouble();
    Show();
    if (text_ != before) {
        onValueChanged.Invoke(text_);
    }
}

// Builds the shown string: "abcd" with the caret at 2 and the composition "xy" becomes "abxycd".
void InputField::Show() {
    size_t split = ByteOf(text_, caret_);
    shown_.assign(text_, 0, split);
    if (focused_) {
        shown_ += composition_;
    }
    shown_.append(text_, split, std::string::npos);
    if (Text* text = textComponent.Get()) {
        text->SetText(shown_);
    }
    if (Graphic* hint = placeholder.Get()) {
        // Tests the shown string, so a composition hides the placeholder even before anything is
        // committed.
        hint->SetEnabled(shown_.empty());
    }
}

void InputField::OnTextInput(std::string_view text) {
    if (!focused_) {
        return;
    }
    std::string before = text_;
    // Committed input replaces the composition, which would otherwise still be shown beside it.
    composition_.clear();
    Insert(text);
    Edited(before);
}

void InputField::OnTextComposition(std::string_view text, int cursor) {
    if (!focused_) {
        return;
    }
    // text_ stays as it is, so onValueChanged is not raised until the input is committed.
    composition_.assign(text);
    compositionCursor_ = std::clamp(cursor, 0, CharCount(composition_));
    blinkStart_ = engine().clock().timeAsDouble();
    Show();
}

void InputField::OnKeyDown(int32_t key, uint16_t modifiers) {
    // While an input method composes, the keys are its own.
    if (!focused_ || !composition_.empty()) {
        return;
    }
    std::string before = text_;
    int length = CharCount(text_);
    bool control = (modifiers & KMOD_CTRL) != 0 || (modifiers & KMOD_GUI) != 0;
    switch (key) {
        case SDLK_BACKSPACE:
            if (caret_ > 0) {
                // A character can take several bytes, so the range to erase is found from two
                // character positions.
                size_t from = ByteOf(text_, caret_ - 1);
                text_.erase(from, ByteOf(text_, caret_) - from);
                --caret_;
            }
            break;
        case SDLK_DELETE:
            if (caret_ < length) {
                size_t from = ByteOf(text_, caret_);
                text_.erase(from, ByteOf(text_, caret_ + 1) - from);
            }
            break;
        case SDLK_LEFT:
            caret_ = std::max(caret_ - 1, 0);
            break;
        case SDLK_RIGHT:
            caret_ = std::min(caret_ + 1, length);
            break;
        case SDLK_HOME:
            caret_ = 0;
            break;
        case SDLK_END:
            caret_ = length;
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_ESCAPE:
            if (auto* events = engine().GetSystem<EventSystem>();
                events != nullptr && events->selected() == &gameObject()) {
                // Deselecting ends the edit; Escape first puts the old text back.
                if (key == SDLK_ESCAPE) {
                    // Must come before the deselection, whose OnDeselect would end the edit
                    // without restoring. Once the focus is gone, that later call does nothing.
                    Deactivate(true);
                }
                events->SetSelected(nullptr);
            } else {
                Deactivate(key == SDLK_ESCAPE);
            }
            // Skips Edited, as Deactivate has already redrawn and raised the events.
            return;
        case SDLK_v:
            if (!control) {
                return;  // the letter itself arrives as text input
            }
            if (TextInputBackend* backend = Backend(engine())) {
                Insert(backend->Clipboard());
            }
            break;
        default:
            return;
    }
    Edited(before);
}

// Expects no composition, as the stops then match the characters of text_ one to one.
void InputField::PlaceCaretAt(Vec2 screen) {
    Text* text = textComponent.Get();
    if (text == nullptr) {
        return;
    }
    RectTransform& rt = text->rectTransform();
    Rect r = rt.rect();
    Vec2 local = rt.ScreenToLocal(screen);
    // Moves the point into the layout's space, whose origin is the upper-left corner of the text.
    float x = local.x - r.x;
    float y = local.y - r.yMax();
    const TextBlock& block = text->block();
    const auto& stops = block.stops();
    const auto& lines = block.lines();
    if (stops.empty() || lines.empty()) {
        return;
    }
    // The line under the point (the nearest one above or below the text), then the nearest stop on it.
    uint32_t line = 0;
    // A negative best means that nothing has been measured yet.
    float best = -1;
    for (uint32_t l = 0; l < lines.size(); ++l) {
        float mid = lines[l].top - lines[l].height * 0.5f;
        float d = std::abs(y - mid);
        if (best < 0 || d < best) {
            best = d;
            line = l;
        }
    }
    // Starting from the present caret leaves it in place if the chosen line has no stops.
    int nearest = caret_;
    best = -1;
    for (size_t i = 0; i < stops.size(); ++i) {
        if (stops[i].line != line) {
            continue;
        }
        float d = std::abs(stops[i].x - x);
        // The strict comparison keeps the earlier stop when two are equally near.
        if (best < 0 || d < best) {
            best = d;
            nearest = static_cast<int>(i);
        }
    }
    caret_ = std::clamp(nearest, 0, CharCount(text_));
    blinkStart_ = engine().clock().timeAsDouble();
    Show();
}

}  // namespace mirevo
