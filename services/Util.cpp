/*
 * General helpers for creating objects, parsing text, hashing files, measuring paths, asking for
 * permissions and opening links. Parsing works in layers: Split cuts text into views, and ReadInts
 * or String2Map turn the pieces into owned values. The views from Split and TrimWhite point into
 * the caller's text, which must outlive them. Link helpers read their address from the "links"
 * settings and hand it to the platform, most of them through OpenLink.
 */
#include "services/Util.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <memory>
#include <system_error>

#include "engine/resources/Resources.h"
#include "engine/settings/Settings.h"

namespace {

constexpr std::string_view kLinks = "links";

bool IsAsciiWhite(unsigned char c) {
    // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsUnicodeWhite(char32_t cp) {
    return cp == 0x85 || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 ||
           cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

// The byte length of the white-space character `s` starts with, or 0. Language files carry
// ideographic and no-break spaces next to keys, so these trim like ASCII blanks.
size_t WhiteAtFront(std::string_view s) {
    if (s.empty()) {
        return 0;
    }
    auto b0 = static_cast<unsigned char>(s[0]);
    if (b0 < 0x80) {
        return IsAsciiWhite(b0) ? 1 : 0;
    }
    size_t len = 0;
    char32_t cp = 0;
    // The lead byte gives the sequence length, and the mask strips its marker bits to leave the
    // top bits of the code point.
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
    } else {
        return 0;  // no white space lies beyond U+FFFF
    }
    // A sequence cut short by the end of the view is not white space, and the loop below must not
    // read past that end.
    if (s.size() < len) {
        return 0;
    }
    for (size_t i = 1; i < len; ++i) {
        auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits. The ideographic space E3 80 80 starts as 3,
        // becomes 0xC0, then 0x3000.
        cp = (cp << 6) | (b & 0x3F);
    }
    return IsUnicodeWhite(cp) ? len : 0;
}

// Tries tails of one to three bytes and accepts one only if a single white-space character fills
// it exactly. For E3 80 80 the tails of one and two bytes start with a continuation byte and fail;
// the third try returns 3.
size_t WhiteAtBack(std::string_view s) {
    for (size_t len = 1; len <= 3 && len <= s.size(); ++len) {
        if (WhiteAtFront(s.substr(s.size() - len)) == len) {
            return len;
        }
    }
    return 0;
}

std::string_view TrimWhite(std::string_view s) {
    while (size_t n = WhiteAtFront(s)) {
        s.remove_prefix(n);
    }
    while (size_t n = WhiteAtBack(s)) {
        s.remove_suffix(n);
    }
    return s;
}

// Accepts a piece only if all of it is one int, apart from ASCII blanks around it; unlike
// TrimWhite it does not remove Unicode spaces.
std::optional<int> ReadInt(std::string_view piece) {
    while (!piece.empty() && IsAsciiWhite(static_cast<unsigned char>(piece.front()))) {
        piece.remove_prefix(1);
    }
    while (!piece.empty() && IsAsciiWhite(static_cast<unsigned char>(piece.back()))) {
        piece.remove_suffix(1);
    }
    if (piece.starts_with('+')) {
        piece.remove_prefix(1);
        // std::from_chars takes no leading plus, so it was removed above. Requiring a digit next
        // keeps "+-5" from being read as -5.
        if (piece.empty() || piece.front() < '0' || piece.front() > '9') {
            return std::nullopt;
        }
    }
    int value = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // An overflow such as "2147483648" sets ec, while "12a" stops early and leaves end short of
    // the piece's end.
    if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size()) {
        return std::nullopt;
    }
    return value;
}

template <class Pieces>
std::optional<std::vector<int>> ReadInts(const Pieces& pieces) {
    std::vector<int> out;
    for (const auto& piece : pieces) {
        auto value = ReadInt(piece);
        // One bad piece discards the whole result, so a caller never gets a list with gaps closed
        // up. No pieces at all give an empty list, not nullopt.
        if (!value) {
            return std::nullopt;
        }
        out.push_back(*value);
    }
    return out;
}

// Cuts at each single character found in `separators` and keeps empty pieces: "1,,2" gives three,
// and an empty text gives one empty piece. Splitting an empty string into ints therefore yields
// nullopt.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        size_t at = text.find_first_of(separators, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// Android's own rule for application ids; anything else could smuggle a query or a path into the link.
bool IsAndroidPackageId(std::string_view id) {
    auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    auto segments = Split(id, ".");
    // At least two segments are needed, each starting with a letter: "com.example.game" passes,
    // while "game", "com..game" and "com.4x" do not.
    if (segments.size() < 2) {
        return false;
    }
    for (std::string_view segment : segments) {
        if (segment.empty() || !isLetter(segment.front())) {
            return false;
        }
        for (char c : segment) {
            if (!isLetter(c) && !(c >= '0' && c <= '9') && c != '_') {
                return false;
            }
        }
    }
    return true;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a `to` that contains `from` is not replaced
    // again. `from` must not be empty, since an empty pattern matches everywhere and the loop
    // would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace

mirevo::SceneObject* Util::Instantiate(mirevo::Engine& engine, const mirevo::ObjectTemplate& item,
                                       mirevo::SceneObject* parent) {
    if (!item) {
        engine.log().Error("CreateItem: the template " + item.name() + " builds nothing");
        return nullptr;
    }
    // The parent's scene comes first, so that the copy is created in the scene it will be attached
    // in.
    mirevo::Scene* scene = parent != nullptr                 ? &parent->scene()
                           : engine.activeScene() != nullptr ? engine.activeScene()
                                                             : &engine.persistentScene();
    mirevo::SceneObject& copy = item.Instantiate(*scene);
    if (parent != nullptr) {
        copy.SetParent(parent, true);
    }
    // Reset after parenting, so position and scale are relative to the parent whatever SetParent
    // made of them.
    copy.SetLocalPosition({0, 0, 0});
    copy.SetLocalScale({1, 1, 1});
    copy.SetActive(true);
    return &copy;
}

bool Util::IsIntExistArray(int val, std::span<const int> arr) {
    return std::ranges::find(arr, val) != arr.end();
}

bool Util::IsIntExistIntList(int val, const std::vector<int>& arr) {
    return IsIntExistArray(val, arr);
}

std::optional<std::vector<int>> Util::ConventStringList2IntList(std::span<const std::string> strList) {
    return ReadInts(strList);
}

std::optional<std::vector<int>> Util::ConventString2IntBySplitSign(std::string_view splitStr, char sign) {
    // The length is given because a lone char has no terminator; the view stays valid for the
    // whole expression.
    return ReadInts(Split(splitStr, std::string_view(&sign, 1)));
}

Util::TextMap Util::GetDicFromText(mirevo::Engine& engine, std::string_view path) {
    auto text = engine.resources().LoadText(path);
    if (!text) {
        engine.log().Error("GetDicFromText: no text asset at " + std::string(path));
        return {};
    }
    std::vector<std::string> lines;
    // Either character ends a line, so "\r\n" leaves an empty line between, which String2Map skips
    // for lack of "=".
    for (std::string_view line : Split(*text, "\r\n")) {
        lines.emplace_back(line);
    }
    return String2Map(lines);
}

Util::TextMap Util::String2Map(std::span<const std::string> lines) {
    TextMap map;
    for (const std::string& line : lines) {
        auto pieces = Split(line, "=");
        // Only the first two pieces are used: "a=b=c" stores "b" under "a", and "a=" stores an
        // empty value. A repeated key takes the last value.
        if (pieces.size() >= 2) {
            map.insert_or_assign(std::string(TrimWhite(pieces[0])), std::string(TrimWhite(pieces[1])));
        }
    }
    return map;
}

std::string Util::GetMD5HashFromFile(mirevo::Engine& engine, const std::filesystem::path& filePath) {
    // Every failure is logged and returned as an empty string, which is how callers tell it from a
    // digest.
    auto fail = [&](const std::string& why) {
        engine.log().Error("GetMD5HashFromFile() fail, error: " + why);
        return std::string();
    };
    // Closes the file on every return path; the deleter is not run for a null pointer.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(filePath.c_str(), "rb"), &std::fclose);
    if (file == nullptr) {
        return fail("cannot open " + filePath.string() + ": " + std::generic_category().message(errno));
    }
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (ctx == nullptr || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) {
        return fail("MD5 is not available");
    }
    unsigned char buffer[64 * 1024];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        EVP_DigestUpdate(ctx.get(), buffer, got);
    }
    // fread returns 0 both at the end of the file and on an error, so only this check keeps a
    // partly read file from getting a digest.
    if (std::ferror(file.get()) != 0) {
        return fail("cannot read " + filePath.string() + ": " + std::generic_category().message(errno));
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) {
        return fail("MD5 of " + filePath.string() + " did not finish");
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so byte 0xA7 becomes "a7"; the 16 bytes of MD5 give 32 lowercase
        // characters.
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0F];
    }
    return hex;
}

bool Util::IsInLayerMask(int layer, int32_t layerMask) {
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such layers
    // belong to no mask.
    if (layer < 0 || layer > 31) {
        return false;
    }
    // With mask 5, binary 101, layers 0 and 2 are in and layer 1 is not. The unsigned cast makes
    // layer 31, the sign bit, an ordinary bit.
    return ((static_cast<uint32_t>(layerMask) >> layer) & 1u) != 0;
}

float Util::SqrDistance(mirevo::Vec3 a, mirevo::Vec3 b) {
    // Saves the square root, so compare the result with a squared radius: (0,0,0) to (3,4,0) gives
    // 25.
    return (a - b).SqrMagnitude();
}

float Util::Vector3ListDistance(std::span<const mirevo::Vec3> vList, mirevo::Vec3 currentPos) {
    float length = 0;
    for (mirevo::Vec3 point : vList) {
        // currentPos is a copy that serves as the previous point, so the leg from the start to the
        // first point counts. From the origin through (3,0,0) and (3,4,0) the length is 3 + 4 = 7;
        // an empty list gives 0.
        length += (point - currentPos).Magnitude();
        currentPos = point;
    }
    return length;
}

bool Util::HasPermission(mirevo::Engine& engine, std::string_view perStr) {
    bool granted = engine.platform().HasPermission(perStr);
    engine.log().Info("HasPermission " + std::string(perStr) + "  " + (granted ? "True" : "False"));
    return granted;
}

void Util::RequestPermission(mirevo::Engine& engine, std::string_view permission) {
    engine.platform().RequestPermission(permission);
    engine.log().Info("RequestPermission  " + std::string(permission));
}

bool Util::OpenOnMarket(mirevo::Engine& engine, std::string_view bundleId) {
    // Checked before the id goes into the address, so only letters, digits, underscores and dots
    // are inserted.
    if (!IsAndroidPackageId(bundleId)) {
        engine.log().Error("OpenOnMarket: not an Android package id: " + std::string(bundleId));
        return false;
    }
    std::string page = engine.settings().GetString(kLinks, "storeDetailsPage", "");
    // An unset link reads as empty and is refused here as well.
    if (page.find("{0}") == std::string::npos) {
        engine.log().Error("OpenOnMarket: the link storeDetailsPage has no {0} for the package id");
        return false;
    }
    return engine.platform().OpenURL(ReplaceAll(std::move(page), "{0}", bundleId));
}

bool Util::OpenLink(mirevo::Engine& engine, std::string_view key) {
    std::string url = engine.settings().GetString(kLinks, key, "");
    if (url.empty()) {
        engine.log().Error("the link " + std::string(key) + " is not set");
        return false;
    }
    return engine.platform().OpenURL(url);
}

bool Util::JionQQ(mirevo::Engine& engine) {
    return OpenLink(engine, "qqGroupInvite");
}

bool Util::FollowBB(mirevo::Engine& engine) {
    return OpenLink(engine, "bilibiliProfile");
}

bool Util::FollowXiaoHongShu(mirevo::Engine& engine) {
    return OpenLink(engine, "xiaohongshuProfile");
}

bool Util::MoreGame(mirevo::Engine& engine, std::string_view channel) {
    if (channel == "HYKB") {
        return OpenLink(engine, "hykbDeveloperPage");
    }
    if (channel == "GooglePlay") {
        return OpenLink(engine, "googlePlayDeveloperPage");
    }
    if (channel == "Game4399") {
        return OpenLink(engine, "curGameStorePage");
    }
    // Names are compared exactly, including case, so any other channel, an empty one too, ends up
    // here.
    return OpenLink(engine, "tapTapDeveloperPage");
}
