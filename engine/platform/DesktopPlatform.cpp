#include "engine/platform/DesktopPlatform.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "engine/core/Log.h"

namespace mirevo {

DesktopPlatform::DesktopPlatform(Log& log) : log_(&log) {}

std::string DesktopPlatform::SystemLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) {
        return {};
    }
    std::string tag;
    // SDL ends the list with an entry whose language is null, so an empty list gives an empty tag;
    // "en" with country "US" gives "en-US", and without a country just "en".
    if (locales[0].language != nullptr) {
        tag = locales[0].language;
        if (locales[0].country != nullptr) {
            tag += '-';
            tag += locales[0].country;
        }
    }
    SDL_free(locales);
    return tag;
}

bool DesktopPlatform::IsInternetReachable() {
    if (forceOffline_) {
        return false;
    }
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return false;
    }
    bool found = false;
    for (ifaddrs* it = list; it != nullptr && !found; it = it->ifa_next) {
        // An interface may have no address, so that test must precede reading the family.
        if (it->ifa_addr == nullptr || (it->ifa_flags & IFF_UP) == 0 || (it->ifa_flags & IFF_LOOPBACK) != 0) {
            continue;
        }
        int family = it->ifa_addr->sa_family;
        found = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return found;
}

// The scheme must be lower case. The unsigned cast keeps UTF-8 bytes from comparing as negative
// and being refused as control characters.
bool DesktopPlatform::IsOpenableUrl(std::string_view url) {
    if (!(url.starts_with("https://") || url.starts_with("http://"))) {
        return false;
    }
    for (char ch : url) {
        unsigned char u = static_cast<unsigned char>(ch);
        if (u <= 0x20 || u == 0x7f) {
            return false;
        }
    }
    return true;
}

bool DesktopPlatform::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        log_->Error("refused to open a link that is not a plain web address");
        return false;
    }
    // SDL needs a terminated string, which a string_view does not promise.
    std::string copy(url);
    if (SDL_OpenURL(copy.c_str()) != 0) {
        log_->Error(std::string("cannot open link: ") + SDL_GetError());
        return false;
    }
    return true;
}

void DesktopPlatform::SetKeepScreenAwake(bool awake) {
    if (awake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

bool DesktopPlatform::HasPermission(std::string_view) {
    return true;
}

void DesktopPlatform::RequestPermission(std::string_view) {}

void DesktopPlatform::ShowToast(std::string_view message) {
    log_->Info("toast: " + std::string(message));
}

std::optional<std::filesystem::path> DesktopPlatform::ExternalStorageDirectory() {
    return externalStorage_;
}

}  // namespace mirevo
