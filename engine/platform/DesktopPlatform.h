#pragma once

#include <filesystem>
#include <optional>

#include "engine/platform/Platform.h"

namespace mirevo {

class Log;

/// The desktop build's device: SDL for locale and links, the network interfaces for reachability.
class DesktopPlatform : public Platform {
public:
    explicit DesktopPlatform(Log& log);

    /// Pretends there is no network (a setting for testing the offline start).
    void SetForceOffline(bool offline) { forceOffline_ = offline; }
    /// Where the shared storage lives on the desktop (a folder inside the save folder).
    void SetExternalStorage(std::filesystem::path dir) { externalStorage_ = std::move(dir); }

    std::string SystemLanguage() override;
    bool IsInternetReachable() override;
    bool OpenURL(std::string_view url) override;
    void SetKeepScreenAwake(bool awake) override;
    bool HasPermission(std::string_view permission) override;
    void RequestPermission(std::string_view permission) override;
    void ShowToast(std::string_view message) override;
    std::optional<std::filesystem::path> ExternalStorageDirectory() override;

    static bool IsOpenableUrl(std::string_view url);

private:
    Log* log_;
    bool forceOffline_ = false;
    std::optional<std::filesystem::path> externalStorage_;
};

}  // namespace mirevo
