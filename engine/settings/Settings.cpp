/*
 * Looks up typed settings by file and key. Each getter asks Override for an environment variable
 * first and turns to the JSON file through Value and File only when none is set. A file value of
 * the wrong type gives the caller's fallback, without conversion.
 */
#include "engine/settings/Settings.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace mirevo {

Settings::Settings(Resources& resources, Log& log) : resources_(&resources), log_(&log) {}

// For example, "ui/main" and "font-size" give MIREVO_UI_MAIN_FONT_SIZE. Names that differ only in
// case or punctuation share one variable.
std::string Settings::EnvironmentName(std::string_view file, std::string_view key) {
    std::string name = "MIREVO_";
    auto add = [&](std::string_view part) {
        for (char ch : part) {
            // std::isalnum and std::toupper are undefined for negative values, which a plain char
            // can hold.
            unsigned char u = static_cast<unsigned char>(ch);
            name += std::isalnum(u) ? static_cast<char>(std::toupper(u)) : '_';
        }
    };
    add(file);
    name += '_';
    add(key);
    return name;
}

// Missing and malformed files are cached as empty objects too, so a file is looked for and its
// error logged once, and later edits on disk are not seen. Map nodes do not move, so returned
// references outlast later insertions.
const nlohmann::json& Settings::File(std::string_view file) const {
    auto it = files_.find(file);
    if (it != files_.end()) {
        return it->second;
    }
    nlohmann::json value = nlohmann::json::object();
    std::string path = "settings/" + std::string(file) + ".json";
    if (auto text = resources_->LoadText(path)) {
        // The false turns exceptions off: bad JSON comes back as a discarded value, tested below.
        value = nlohmann::json::parse(*text, nullptr, false);
        if (value.is_discarded() || !value.is_object()) {
            log_->Error("settings file " + path + " is not a JSON object; its defaults are used");
            value = nlohmann::json::object();
        }
    }
    return files_.emplace(std::string(file), std::move(value)).first->second;
}

const nlohmann::json* Settings::Value(std::string_view file, std::string_view key) const {
    const auto& f = File(file);
    auto it = f.find(key);
    return it != f.end() ? &*it : nullptr;
}

const char* Settings::Override(std::string_view file, std::string_view key) const {
    return std::getenv(EnvironmentName(file, key).c_str());
}

bool Settings::GetBool(std::string_view file, std::string_view key, bool fallback) const {
    if (const char* env = Override(file, key)) {
        std::string_view v(env);
        // A variable set to anything else, "TRUE" included, means false, not the fallback.
        return v == "1" || v == "true" || v == "yes";
    }
    const auto* v = Value(file, key);
    return v != nullptr && v->is_boolean() ? v->get<bool>() : fallback;
}

int Settings::GetInt(std::string_view file, std::string_view key, int fallback) const {
    if (const char* env = Override(file, key)) {
        int out = fallback;
        std::string_view v(env);
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
        // The whole string must be a number in range: "12px" gives the fallback, and the file is
        // not consulted.
        return ec == std::errc() && p == v.data() + v.size() ? out : fallback;
    }
    const auto* v = Value(file, key);
    return v != nullptr && v->is_number_integer() ? v->get<int>() : fallback;
}

double Settings::GetNumber(std::string_view file, std::string_view key, double fallback) const {
    if (const char* env = Override(file, key)) {
        char* end = nullptr;
        double out = std::strtod(env, &end);
        // The first test rejects text with no number at all, the second rejects trailing
        // characters.
        return end != env && *end == '\0' ? out : fallback;
    }
    const auto* v = Value(file, key);
    return v != nullptr && v->is_number() ? v->get<double>() : fallback;
}

std::string Settings::GetString(std::string_view file, std::string_view key,
                                std::string_view fallback) const {
    if (const char* env = Override(file, key)) {
        return env;
    }
    const auto* v = Value(file, key);
    return v != nullptr && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

}  // namespace mirevo
