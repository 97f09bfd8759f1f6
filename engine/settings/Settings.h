#pragma once

#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace mirevo {

class Log;
class Resources;

/// The values a designer sets on scene objects and in setting assets, read from
/// `assets/settings/<file>.json`. Any value can be overridden for local testing by the environment
/// variable MIREVO_<FILE>_<KEY> (upper case, other characters as '_').
class Settings {
public:
    Settings(Resources& resources, Log& log);

    bool GetBool(std::string_view file, std::string_view key, bool fallback) const;
    int GetInt(std::string_view file, std::string_view key, int fallback) const;
    double GetNumber(std::string_view file, std::string_view key, double fallback) const;
    std::string GetString(std::string_view file, std::string_view key, std::string_view fallback) const;
    /// The whole file, or an empty object.
    const nlohmann::json& File(std::string_view file) const;

    static std::string EnvironmentName(std::string_view file, std::string_view key);

private:
    const nlohmann::json* Value(std::string_view file, std::string_view key) const;
    const char* Override(std::string_view file, std::string_view key) const;

    Resources* resources_;
    Log* log_;
    mutable std::map<std::string, nlohmann::json, std::less<>> files_;
};

}  // namespace mirevo
