#pragma once

#include <SDL_scancode.h>

#include <string>
#include <string_view>

#include "engine/core/Component.h"

/// Saves the screen to a PNG when a key goes down, for store screenshots named by distribution
/// channel, resolution and time of day. It survives scene changes.
///
/// The key is read from SDL's keyboard state each frame: that works in a window and stays all up
/// without one, so headless runs never capture by key.
class ScreenShot : public mirevo::Component {
public:
    /// Put in front of every file name; may hold a folder.
    std::string prefix;
    /// The member name of the build's distribution channel, from the setting "channel" of "main".
    std::string channelType;
    SDL_Scancode kc = SDL_SCANCODE_S;
    /// Captures taken.
    int i = 0;

    /// Keeps its object across scene changes and reads the channel.
    void Awake() override;
    void Update() override;

    /// Captures to CaptureFileName(); false (logged) when there is nothing to capture with.
    bool ScreenShotEvent();
    /// Captures to `fileName` followed by ".png".
    bool ScreenShotEvent(std::string_view fileName);
    /// prefix, channel, "_<width>X<height>_", then the local hour, minute and second joined by '_'
    /// without leading zeros, and ".png".
    std::string CaptureFileName() const;

private:
    bool Capture(const std::string& file);

    bool keyWasDown_ = false;
};
