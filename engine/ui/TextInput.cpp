/*
 * Connects SDL's keyboard, input method and clipboard to the UI's own types. Key events take a
 * separate path from the backend: a watch translates them as SDL queues them and stores them under
 * a mutex until Take collects the batch.
 */
#include "engine/ui/TextInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace mirevo {

namespace {

class SdlTextInput : public TextInputBackend {
public:
    void Start() override { SDL_StartTextInput(); }
    void Stop() override { SDL_StopTextInput(); }
    void SetRect(int x, int y, int width, int height) override {
        // SDL wants window points; on HiDPI screens those are fewer than output pixels.
        float k = 1;
        if (SDL_Window* window = SDL_GetKeyboardFocus()) {
            int windowW = 0;
            int windowH = 0;
            int outputW = 0;
            int outputH = 0;
            SDL_GetWindowSize(window, &windowW, &windowH);
            if (SDL_Renderer* renderer = SDL_GetRenderer(window);
                renderer != nullptr && SDL_GetRendererOutputSize(renderer, &outputW, &outputH) == 0 &&
                outputW > 0) {
                // A window 800 points wide with 1600 output pixels gives 0.5, so x = 300 becomes
                // 150. The width ratio serves both axes; without a focused window or a renderer
                // the factor stays 1.
                k = static_cast<float>(windowW) / static_cast<float>(outputW);
            }
        }
        auto scaled = [k](int v) { return static_cast<int>(std::lround(static_cast<float>(v) * k)); };
        // A thin caret can round to nothing when scaled down, so width and height are kept at 1 or
        // more.
        SDL_Rect rect{scaled(x), scaled(y), std::max(1, scaled(width)), std::max(1, scaled(height))};
        SDL_SetTextInputRect(&rect);
    }
    std::string Clipboard() override {
        char* text = SDL_GetClipboardText();
        std::string out = text != nullptr ? text : "";
        // SDL allocates the clipboard string for the caller, so it is copied before being released
        // with SDL's own free.
        SDL_free(text);
        return out;
    }
};

}  // namespace

bool KeyEventFromSdl(const SDL_Event& event, KeyEvent& out) {
    switch (event.type) {
        case SDL_TEXTINPUT:
            // The text is copied into the KeyEvent's own string, so it outlives the SDL event it
            // came from.
            out = KeyEvent::Typed(event.text.text);
            return true;
        case SDL_TEXTEDITING:
            out = KeyEvent::Composing(event.edit.text, event.edit.start);
            return true;
        case SDL_KEYDOWN:
            // Key repeats also arrive as SDL_KEYDOWN and pass through as further key events.
            out = KeyEvent::Key(event.key.keysym.sym, event.key.keysym.mod);
            return true;
        default:
            return false;
    }
}

std::unique_ptr<TextInputBackend> TextInputBackend::Sdl() {
    return std::make_unique<SdlTextInput>();
}

SdlKeyboardWatch::SdlKeyboardWatch() {
    SDL_AddEventWatch(&SdlKeyboardWatch::Watch, this);
}

SdlKeyboardWatch::~SdlKeyboardWatch() {
    // SDL finds the watch by the same function and pointer pair it was added with; left
    // registered, it would call into a destroyed object.
    SDL_DelEventWatch(&SdlKeyboardWatch::Watch, this);
}

int SdlKeyboardWatch::Watch(void* self, SDL_Event* event) {
    KeyEvent key;
    // SDL may run a watch on whichever thread adds the event, hence the lock; translating first
    // keeps it held only for the push.
    if (KeyEventFromSdl(*event, key)) {
        auto* watch = static_cast<SdlKeyboardWatch*>(self);
        std::lock_guard lock(watch->mutex_);
        watch->events_.push_back(std::move(key));
    }
    // SDL ignores a watch's return value, so the event stays in the queue for the window's pump.
    return 1;
}

void SdlKeyboardWatch::Take(std::vector<KeyEvent>& out) {
    out.clear();
    std::lock_guard lock(mutex_);
    // The swap hands the caller's emptied buffer back for the next batch, so the two vectors trade
    // their storage. Without the clear above, events already handled would return to the queue.
    out.swap(events_);
}

}  // namespace mirevo
