/*
 * Opens the SDL window with its render device and, at each platform events stage, drains SDL's
 * event queue. OnPlatformEvents takes one mapping from window points to output pixels and hands it
 * to DispatchEvent with each event. Focus, pause and quit events go straight to the engine, while
 * mouse and finger events end as PointerEvents in the window's queue, all in output pixels. Open
 * acquires the subsystems, the window and the device in that order, and the destructor releases
 * them in reverse.
 */
#include "engine/window/WindowSystem.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/render/RenderDevice.h"

namespace mirevo {

namespace {

// Open and the destructor must use the same flags: SDL counts the uses of a subsystem, so each
// successful start needs a matching quit.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// x and y are output pixels from the top left; the y-up position is derived from them. With a
// drawable height of 1920, a press at y 480 keeps 480 in topLeftPosition and gets 1440 in
// position.
void PushPointer(PointerQueue& pointers, const PointerMapping& m, PointerEvent::Type type, int64_t id,
                 float x, float y, bool pressed) {
    PointerEvent e;
    e.type = type;
    e.pointerId = id;
    e.topLeftPosition = {x, y};
    e.position = {x, static_cast<float>(m.drawableHeight) - y};
    e.pressed = pressed;
    pointers.Push(e);
}

// SDL reports the mouse in window points. In a window 540 points wide over 1080 pixels, x 270
// becomes 540. The arithmetic is in floats, so no fraction is cut off, and the width divided by
// must not be zero.
float MouseToDrawableX(const PointerMapping& m, int x) {
    return static_cast<float>(x) * static_cast<float>(m.drawableWidth) / static_cast<float>(m.windowWidth);
}

float MouseToDrawableY(const PointerMapping& m, int y) {
    return static_cast<float>(y) * static_cast<float>(m.drawableHeight) / static_cast<float>(m.windowHeight);
}

}  // namespace

void DispatchEvent(Engine& engine, const SDL_Event& event, const PointerMapping& m, PointerQueue& pointers) {
    using Type = PointerEvent::Type;
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            // A request that already stands is not repeated, as when SDL_QUIT and
            // SDL_APP_TERMINATING both arrive.
            if (!engine.quitRequested()) {
                engine.Quit();
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            engine.SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            engine.SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine.SetFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    engine.SetFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    engine.SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    engine.SetPaused(false);
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Only the left button acts as a pointer; presses of the others never reach the queue.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                bool down = event.type == SDL_MOUSEBUTTONDOWN;
                PushPointer(pointers, m, down ? Type::Down : Type::Up, PointerEvent::kMouse,
                            MouseToDrawableX(m, event.button.x), MouseToDrawableY(m, event.button.y), down);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                // Moves are queued with no button held as well, so consumers must look at
                // `pressed` to tell a drag from a hover.
                PushPointer(pointers, m, Type::Move, PointerEvent::kMouse,
                            MouseToDrawableX(m, event.motion.x), MouseToDrawableY(m, event.motion.y),
                            (event.motion.state & SDL_BUTTON_LMASK) != 0);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            Type type = event.type == SDL_FINGERDOWN ? Type::Down
                        : event.type == SDL_FINGERUP ? Type::Up
                                                     : Type::Move;
            // SDL gives finger positions as fractions of the window, so they scale by the drawable
            // size directly and skip the mouse conversion: 0.25 across 1080 pixels is 270. A
            // finger moves only while it touches, so every type but Up counts as pressed.
            PushPointer(pointers, m, type, static_cast<int64_t>(event.tfinger.fingerId),
                        event.tfinger.x * static_cast<float>(m.drawableWidth),
                        event.tfinger.y * static_cast<float>(m.drawableHeight), type != Type::Up);
            break;
        }
        default:
            break;
    }
}

// Each failing step undoes the ones that succeeded before it, so a null result leaves neither a
// window nor a held subsystem behind.
std::unique_ptr<WindowSystem> WindowSystem::Open(Log& log, const Options& options) {
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        log.Error(std::string("cannot start the display: ") + SDL_GetError());
        return nullptr;
    }
    // With SDL_WINDOW_ALLOW_HIGHDPI the drawable may have more pixels than the window has points,
    // which is why mapping() reports both sizes.
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        log.Error(std::string("cannot open the window: ") + SDL_GetError());
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    auto device = RenderDevice::ForWindow(window, log);
    if (device == nullptr) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<WindowSystem>(new WindowSystem(window, std::move(device)));
}

WindowSystem::WindowSystem(SDL_Window* window, std::unique_ptr<RenderDevice> device)
    : window_(window), device_(std::move(device)) {}

// Members are destroyed only after this body has run, so without the explicit reset the device
// would outlive the window it draws to.
WindowSystem::~WindowSystem() {
    device_.reset();  // the renderer goes before its window
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems);
}

PointerMapping WindowSystem::mapping() const {
    PointerMapping m;
    SDL_GetWindowSize(window_, &m.windowWidth, &m.windowHeight);
    m.drawableWidth = device_->width();
    m.drawableHeight = device_->height();
    // A window without a size would make the mouse conversion divide by zero; taking the drawable
    // size instead gives a scale of one.
    if (m.windowWidth <= 0 || m.windowHeight <= 0) {
        m.windowWidth = m.drawableWidth;
        m.windowHeight = m.drawableHeight;
    }
    return m;
}

void WindowSystem::OnPlatformEvents(Engine& engine) {
    pointers_.Clear();
    // Taken once before polling, so all events of one pass are converted with the same sizes.
    PointerMapping m = mapping();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        DispatchEvent(engine, event, m, pointers_);
    }
}

}  // namespace mirevo
