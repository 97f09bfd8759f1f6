#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mirevo {

/// What the game asks of the device: one interface, a desktop implementation here and an Android one
/// built only for Android.
class Platform {
public:
    virtual ~Platform() = default;

    /// The user's preferred language as a BCP 47 tag ("zh-CN", "en-US"); empty when unknown.
    virtual std::string SystemLanguage() = 0;
    virtual bool IsInternetReachable() = 0;
    /// Hands an http(s) or store link to the system's handler; never a shell. False if refused.
    virtual bool OpenURL(std::string_view url) = 0;
    virtual void SetKeepScreenAwake(bool awake) = 0;
    /// Android runtime permissions; the desktop has none to ask for, so everything is granted.
    virtual bool HasPermission(std::string_view permission) = 0;
    virtual void RequestPermission(std::string_view permission) = 0;
    /// A short system notice at the bottom of the screen.
    virtual void ShowToast(std::string_view message) = 0;
    /// The shared storage folder other apps of the maker can read, if any.
    virtual std::optional<std::filesystem::path> ExternalStorageDirectory() = 0;
};

}  // namespace mirevo
