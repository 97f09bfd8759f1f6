#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "engine/time/WallClock.h"

namespace mirevo {
class Camera;
}

namespace util {
/// A value that reads as empty when false: a pointer, a handle.
template <class T>
concept Nullable = std::constructible_from<bool, const T&>;
}  // namespace util

/// The game's shared helpers. An operation that needs the engine (its scenes, store, clock, settings,
/// platform, log or random source) takes it first; the others are pure.
class Util {
public:
    Util() = delete;

    using TextMap = std::map<std::string, std::string, std::less<>>;

    // Items.

    /// A fresh copy of `item`: moved under `parent` when one is given (keeping its world placement while
    /// it moves), then set to local position (0, 0, 0) and local scale (1, 1, 1) and activated, so its
    /// components wake already placed. Without a parent the copy is a root of the active scene.
    /// Returns the copy's first T; none (logged) for an empty template or a copy that has no T.
    template <class T>
    static T* CreateItem(mirevo::Engine& engine, const mirevo::ObjectTemplate& item,
                         mirevo::SceneObject* parent = nullptr) {
        mirevo::SceneObject* copy = Instantiate(engine, item, parent);
        if (copy == nullptr) {
            return nullptr;
        }
        T* component = copy->GetComponent<T>();
        if (component == nullptr) {
            engine.log().Error("CreateItem: the copy of " + item.name() + " lacks the component asked for");
        }
        return component;
    }

    // Collections.

    /// An element at a uniformly random position. An empty range is a caller error: it is logged and
    /// gives a default value.
    template <std::ranges::random_access_range R>
    static std::ranges::range_value_t<R> GetRandomValueInArray(mirevo::Engine& engine, const R& tarray) {
        auto size = static_cast<int>(std::ranges::size(tarray));
        if (size == 0) {
            engine.log().Error("GetRandomValueInArray: the array is empty");
            return {};
        }
        return std::ranges::begin(tarray)[engine.random().Range(0, size)];
    }

    /// False for an empty `val` (a null pointer, a handle that reads none) or an empty list; else whether
    /// an element equals it.
    template <std::ranges::input_range R, util::Nullable T>
    static bool IsTExistTList(const T& val, const R& arr) {
        if (!static_cast<bool>(val)) {
            return false;
        }
        return std::ranges::any_of(arr, [&](const auto& element) { return element == val; });
    }

    /// An absent array is the empty one.
    static bool IsIntExistArray(int val, std::span<const int> arr);
    static bool IsIntExistIntList(int val, const std::vector<int>& arr);

    // Text conversions. Pieces read as 32-bit integers the way the tables write them: optional white
    // space around, an optional sign, decimal digits. A piece that does not read makes the whole result none.

    static std::optional<std::vector<int>> ConventStringList2IntList(std::span<const std::string> strList);
    /// Every `sign` splits, so "1,,2" has an empty middle piece and reads as none.
    static std::optional<std::vector<int>> ConventString2IntBySplitSign(std::string_view splitStr, char sign);

    /// The text asset at resource path `path`, split at every CR and every LF, read by String2Map. A
    /// missing asset gives an empty map and an error line.
    static TextMap GetDicFromText(mirevo::Engine& engine, std::string_view path);
    /// "key = value" lines: key and value are the first two '='-pieces with white space trimmed (pieces after
    /// the second are dropped); a line without '=' is skipped; a repeated key keeps its last value.
    static TextMap String2Map(std::span<const std::string> lines);

    /// The MD5 of the file's bytes as 32 lower-case hex digits; on failure the empty text and an error line.
    static std::string GetMD5HashFromFile(mirevo::Engine& engine, const std::filesystem::path& filePath);

    // Time texts. Seconds are whole; integer division throughout, so negatives keep their sign per part.

    /// At least two digits, the sign in front of them: 5 → "05", -5 → "-05", 123 → "123".
    static std::string NumFormatting(int64_t num);
    /// "mm:ss" below an hour, else "hh:mm:ss" (hours not capped: 360000 → "100:00:00").
    static std::string GetStringByTime(int64_t sec);
    /// "{m}分 {s}秒" below an hour, else "{h}小时 {m}分 {s}秒", plain numbers.
    static std::string GetStringByTimeCN(int64_t sec);
    /// "{m}m {s}s" below an hour, else "{h}h {m}m {s}s".
    static std::string GetStringByTimeEN(int64_t sec);

    // Dates. A LocalDateTime is the calendar time the device shows; a TimePoint is an instant.

    /// Whole seconds from 0001-01-01 00:00:00 to `dt` on the same calendar, with no time-zone conversion
    /// (milliseconds dropped). The game stores and compares these for offline time.
    static int64_t DateTime2SecondTime(const mirevo::LocalDateTime& dt);
    /// Milliseconds from 1970-01-01 00:00:00 UTC to the instant the local `date` stands for.
    static int64_t DateTime2Mesc(const mirevo::LocalDateTime& date);
    /// Milliseconds from 1970-01-01 00:00:00 UTC to `date`, rounded to the nearest.
    static int64_t DateTime2Mesc(mirevo::WallClock::TimePoint date);
    /// The local date-time of the instant `t` milliseconds after 1970-01-01 00:00:00 UTC.
    static mirevo::LocalDateTime Msec2DateTime(int64_t t);
    /// Today's local year, month and day run together without separators or leading zeros: "202435".
    static std::string GetTodayTimeStr(mirevo::Engine& engine);
    /// Whether today's local date is on or after the given one (fields compared in order, so an
    /// out-of-range day such as 2 February 31 sits after every real day of that month).
    static bool DateTimeLimit(mirevo::Engine& engine, int year, int month, int day);
    /// True on the first call of each local calendar day (and after the clock is set to another day,
    /// earlier ones included); it records the day when it answers true.
    static bool IsTodayFirstEnterGame(mirevo::Engine& engine);
    /// True once per installation: the first call records that the game was entered.
    static bool IsFirstEnterGame(mirevo::Engine& engine);

    // Geometry.

    /// Whether bit `layer` of the mask is set; layers outside 0-31 are in no mask.
    static bool IsInLayerMask(int layer, int32_t layerMask);
    static float SqrDistance(mirevo::Vec3 a, mirevo::Vec3 b);
    /// The length of the path from `currentPos` through every point of `vList` in order; 0 when empty.
    static float Vector3ListDistance(std::span<const mirevo::Vec3> vList, mirevo::Vec3 currentPos);
    static mirevo::Vec3 Vector2ToVector3(mirevo::Vec2 v) { return {v.x, v.y, 0}; }

    // Device and links. The link targets are the settings of "links"; each link operation returns whether
    // the system was handed a link (a missing setting or a refused link is logged).

    static bool HasPermission(mirevo::Engine& engine, std::string_view perStr);
    static void RequestPermission(mirevo::Engine& engine, std::string_view permission);
    /// The store's details page of the Android package `bundleId`. Only a well-formed package id
    /// (two or more '.'-separated names, each a letter then letters, digits or '_') is put into the link.
    static bool OpenOnMarket(mirevo::Engine& engine, std::string_view bundleId);
    static bool JionQQ(mirevo::Engine& engine);
    static bool FollowBB(mirevo::Engine& engine);
    static bool FollowXiaoHongShu(mirevo::Engine& engine);
    /// The maker's games for `channel`, the member name of the build's distribution channel: "HYKB",
    /// "GooglePlay" and "Game4399" have their own pages, every other channel the TapTap one.
    static bool MoreGame(mirevo::Engine& engine, std::string_view channel);

    // UI greying, render layers and camera pictures.

    /// A picture in memory: 24-bit RGB, three bytes a pixel, rows from the top.
    struct Texture2D {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> pixels;
    };

    /// Switches the grey drawing of the image and the text on `go` itself (not its children); none
    /// does nothing.
    static void SetGrey(mirevo::SceneObject* go, bool changeGrey);
    /// The same for every image and text in `go` and all its descendants, inactive ones included.
    static void SetGreyWithChildren(mirevo::SceneObject* go, bool changeGrey);
    /// The layer of a built-in layer name ("Default" 0, "TransparentFX" 1, "Ignore Raycast" 2,
    /// "Water" 4, "UI" 5); none for any other name.
    static std::optional<int> LayerFromName(std::string_view layerName);
    /// Puts `obj` on the named layer and, with `incoludChild`, every descendant active in the hierarchy.
    /// An unknown name changes nothing and is logged; returns whether the layer was known.
    static bool ChangeGameObjectLayer(mirevo::SceneObject* obj, std::string_view layerName,
                                      bool incoludChild);
    /// The world through `cam`, drawn once now into a picture of half the output's pixel width and
    /// height (truncated). None without a camera, without a device to draw with (a null render system),
    /// or for a camera other than the main one, which is the only one the renderer draws through.
    static std::unique_ptr<Texture2D> GetCamViewTex(mirevo::Camera* cam);
    /// Writes `tex` as a PNG to `pngPath`, replacing any earlier file. False without a picture or a
    /// path, and (logged) when the file cannot be written.
    static bool SaveTexToPng(mirevo::Engine& engine, const Texture2D* tex,
                             const std::filesystem::path& pngPath);

private:
    static mirevo::SceneObject* Instantiate(mirevo::Engine& engine, const mirevo::ObjectTemplate& item,
                                            mirevo::SceneObject* parent);
    static bool OpenLink(mirevo::Engine& engine, std::string_view key);
};
