/*
 * Turns the words of one prefs command into calls on a PreferenceStore and an exit code. The verb
 * and the exact number of words pick the branch, so a missing or extra word ends in the usage
 * text. Set checks key, type and value here before calling the store, because the store's setters
 * return nothing and a refused value would otherwise still exit with 0.
 */
#include "engine/prefs/PrefsCommand.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/prefs/PreferenceStore.h"

namespace mirevo {

namespace {

constexpr int kDone = 0;
constexpr int kRefused = 1;
constexpr int kUsage = 2;

int Usage(std::ostream& err) {
    err << "usage: mirevo [--data-dir DIR] prefs list\n"
           "       mirevo [--data-dir DIR] prefs get KEY\n"
           "       mirevo [--data-dir DIR] prefs set KEY int|float|string VALUE\n"
           "       mirevo [--data-dir DIR] prefs delete KEY\n";
    return kUsage;
}

// These are the same words Set accepts, so a type printed by list can be typed back into set.
std::string_view TypeName(PreferenceStore::ValueType type) {
    switch (type) {
        case PreferenceStore::ValueType::Int:
            return "int";
        case PreferenceStore::ValueType::Float:
            return "float";
        case PreferenceStore::ValueType::String:
            return "string";
    }
    return "";
}

std::string FormatFloat(float value) {
    char text[32];
    // to_chars writes no terminating zero, so the string is cut at result.ptr. A float's shortest
    // form has at most nine digits, which with sign, point and exponent makes 15 characters, so 32
    // cannot run out.
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// The type must be the one TypeOf gives for this key: a getter of another type would return its
// default, printing 0 or an empty text instead of failing.
std::string FormatValue(const PreferenceStore& store, const std::string& key,
                        PreferenceStore::ValueType type) {
    switch (type) {
        case PreferenceStore::ValueType::Int:
            return std::to_string(store.GetInt(key));
        case PreferenceStore::ValueType::Float:
            return FormatFloat(store.GetFloat(key));
        case PreferenceStore::ValueType::String:
            return store.GetString(key);
    }
    return "";
}

/// The whole text must be the number: from_chars takes no sign '+', no spaces and no base prefix.
template <typename T>
std::errc ParseWhole(const std::string& text, T& value) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars succeeds on a leading number and stops there: "12abc" gives 12 with ptr at the
    // 'a'. Text left over therefore becomes an error; empty text already fails inside from_chars.
    if (result.ec == std::errc() && result.ptr != text.data() + text.size()) {
        return std::errc::invalid_argument;
    }
    return result.ec;
}

int Set(PreferenceStore& store, const std::string& key, const std::string& type, const std::string& text,
        std::ostream& err) {
    if (!PreferenceStore::IsStorableKey(key)) {
        err << "prefs: a key must be non-empty UTF-8\n";
        return kRefused;
    }
    if (type == "int") {
        int value = 0;
        std::errc ec = ParseWhole(text, value);
        // Told apart from bad syntax to give its own message: "2147483648" is one too large and
        // lands here, while "2.5" stops at the point and gets the message below.
        if (ec == std::errc::result_out_of_range) {
            err << "prefs: \"" << text << "\" does not fit a 32-bit int\n";
            return kRefused;
        }
        if (ec != std::errc()) {
            err << "prefs: \"" << text << "\" is not a whole decimal number\n";
            return kRefused;
        }
        store.SetInt(key, value);
        return kDone;
    }
    if (type == "float") {
        float value = 0.0f;
        std::errc ec = ParseWhole(text, value);
        if (ec == std::errc::result_out_of_range) {
            err << "prefs: \"" << text << "\" is out of a float's range\n";
            return kRefused;
        }
        if (ec != std::errc()) {
            err << "prefs: \"" << text << "\" is not a decimal number\n";
            return kRefused;
        }
        // from_chars reads "inf" and "nan" as valid floats, so parsing alone does not keep them
        // out.
        if (!PreferenceStore::IsStorableFloat(value)) {
            err << "prefs: \"" << text << "\" is not a finite number\n";
            return kRefused;
        }
        store.SetFloat(key, value);
        return kDone;
    }
    if (type == "string") {
        if (!PreferenceStore::IsStorableString(text)) {
            err << "prefs: the value is not valid UTF-8\n";
            return kRefused;
        }
        store.SetString(key, text);
        return kDone;
    }
    err << "prefs: unknown type \"" << type << "\" (int, float or string)\n";
    return kRefused;
}

}  // namespace

int RunPrefsCommand(PreferenceStore& store, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err) {
    if (args.empty()) {
        return Usage(err);
    }
    const std::string& verb = args[0];
    if (verb == "list" && args.size() == 1) {
        for (const std::string& key : store.Keys()) {
            // The key comes from Keys() and nothing changes the store in this loop, so TypeOf has
            // a value to dereference.
            PreferenceStore::ValueType type = *store.TypeOf(key);
            out << key << '\t' << TypeName(type) << '\t' << FormatValue(store, key, type) << '\n';
        }
        return kDone;
    }
    if (verb == "get" && args.size() == 2) {
        // The getters answer an absent key with a default, so absence has to be found through
        // TypeOf.
        std::optional<PreferenceStore::ValueType> type = store.TypeOf(args[1]);
        if (!type) {
            err << "prefs: no key \"" << args[1] << "\"\n";
            return kRefused;
        }
        out << FormatValue(store, args[1], *type) << '\n';
        return kDone;
    }
    if (verb == "set" && args.size() == 4) {
        return Set(store, args[1], args[2], args[3], err);
    }
    if (verb == "delete" && args.size() == 2) {
        // DeleteKey returns nothing, so an absent key must be noticed before the call.
        if (!store.HasKey(args[1])) {
            err << "prefs: no key \"" << args[1] << "\"\n";
            return kRefused;
        }
        store.DeleteKey(args[1]);
        return kDone;
    }
    return Usage(err);
}

}  // namespace mirevo
