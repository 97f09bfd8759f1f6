#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

union SDL_Event;

namespace mirevo {

/// A keyboard event for the UI: text committed, text an input method is composing, or a key going down.
struct KeyEvent {
    enum class Type { Text, Composition, KeyDown };
    Type type = Type::Text;
    std::string text;        // Text and Composition, UTF-8; an empty composition ends composing
    int cursor = 0;          // Composition: the caret inside it, in characters
    int32_t key = 0;         // KeyDown: an SDL key code
    uint16_t modifiers = 0;  // KeyDown: SDL_Keymod bits

    static KeyEvent Typed(std::string text) { return {Type::Text, std::move(text), 0, 0, 0}; }
    static KeyEvent Composing(std::string text, int cursor) {
        return {Type::Composition, std::move(text), cursor, 0, 0};
    }
    static KeyEvent Key(int32_t key, uint16_t modifiers = 0) {
        return {Type::KeyDown, {}, 0, key, modifiers};
    }
};

/// The UI keyboard event an SDL event stands for (text input, text editing, key down); false for others.
bool KeyEventFromSdl(const SDL_Event& event, KeyEvent& out);

/// What an input field asks of the platform while it has the keyboard.
class TextInputBackend {
public:
    virtual ~TextInputBackend() = default;
    /// Text input on (an input method may open) or off.
    virtual void Start() = 0;
    virtual void Stop() = 0;
    /// Where the text being edited is, in output pixels from the top-left, so an input method can put
    /// its candidate window next to it.
    virtual void SetRect(int x, int y, int width, int height) = 0;
    /// The clipboard's text; empty when there is none.
    virtual std::string Clipboard() = 0;

    /// SDL's text input, clipboard and input-method placement.
    static std::unique_ptr<TextInputBackend> Sdl();
};

/// Collects the keyboard events SDL queues, by watching its event queue, so the window's event pump needs
/// no part in it. Events are collected when SDL queues them and taken on the main thread.
class SdlKeyboardWatch {
public:
    SdlKeyboardWatch();
    ~SdlKeyboardWatch();
    SdlKeyboardWatch(const SdlKeyboardWatch&) = delete;
    SdlKeyboardWatch& operator=(const SdlKeyboardWatch&) = delete;

    /// Moves what has been collected since the last call into `out` (cleared first).
    void Take(std::vector<KeyEvent>& out);

private:
    static int Watch(void* self, SDL_Event* event);

    std::mutex mutex_;
    std::vector<KeyEvent> events_;
};

}  // namespace mirevo
