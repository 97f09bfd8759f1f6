/*
 * Stands in for the device: a test sets the answers in the public fields, the game calls the
 * Platform methods, and the test then reads the recorded requests. Requests change no answers by
 * themselves.
 */
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Platform.h"

namespace mirevo::testing {

/// A device for tests: answers from its public fields and keeps every request, in order.
class RecordingPlatform : public Platform {
public:
    std::string language = "zh-CN";
    bool reachable = true;
    /// OpenURL answers false (as a refusing system would) while set.
    bool refuseUrls = false;
    // The transparent comparator lets HasPermission look up a string_view without building a
    // string.
    std::set<std::string, std::less<>> granted;
    std::optional<std::filesystem::path> externalStorage;
    bool keepScreenAwake = false;

    std::vector<std::string> openedUrls;
    std::vector<std::string> permissionQueries;
    std::vector<std::string> permissionRequests;
    std::vector<std::string> toasts;

    std::string SystemLanguage() override { return language; }
    bool IsInternetReachable() override { return reachable; }
    // A refused address is not recorded, so openedUrls holds just those that were accepted.
    bool OpenURL(std::string_view url) override {
        if (refuseUrls) {
            return false;
        }
        openedUrls.emplace_back(url);
        return true;
    }
    void SetKeepScreenAwake(bool awake) override { keepScreenAwake = awake; }
    // The query is noted whether or not the permission is granted.
    bool HasPermission(std::string_view permission) override {
        permissionQueries.emplace_back(permission);
        return granted.contains(permission);
    }
    // Asking grants nothing: HasPermission stays false until the test puts the name into granted.
    void RequestPermission(std::string_view permission) override {
        permissionRequests.emplace_back(permission);
    }
    void ShowToast(std::string_view message) override { toasts.emplace_back(message); }
    std::optional<std::filesystem::path> ExternalStorageDirectory() override { return externalStorage; }
};

}  // namespace mirevo::testing
