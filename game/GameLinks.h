#pragma once

#include <cstdint>
#include <string_view>

// What the board and the controller call on managers that arrive with the screens and the sound. The
// owners implement these; a call whose receiver is not in the scene is skipped.

/// The sound manager (SoundManager).
class SoundLink {
public:
    virtual void PlayAudio(std::string_view clip, bool loop, float volume) = 0;
    virtual void PlayMusic(std::string_view clip, bool loop, float volume) = 0;

protected:
    ~SoundLink() = default;
};

/// The offline-reward screen (OfflineUI).
class OfflineScreenLink {
public:
    /// Opens the screen for an absence of `elapsedSeconds`.
    virtual void Show(int64_t elapsedSeconds) = 0;

protected:
    ~OfflineScreenLink() = default;
};
