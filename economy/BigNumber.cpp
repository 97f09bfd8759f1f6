#include "economy/BigNumber.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

namespace {

// "ᵗʰ" (U+1D57 U+02B0) in UTF-8: the mark of a negative magnitude.
constexpr std::string_view kNegativeMark = "\xE1\xB5\x97\xCA\xB0";
constexpr std::string_view kShortNames = "KMBT";
constexpr int64_t kLetters = 26;
constexpr std::size_t kMaxNameLetters = 7;

// "00" … "99", for two digits at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

char* WritePair(char* p, uint32_t n) {
    std::memcpy(p, &kDigitPairs[2 * n], 2);
    return p + 2;
}

// The integer part of a normalised coefficient.
char* WriteBelowThousand(char* p, uint32_t n) {
    if (n >= 100) {
        *p++ = static_cast<char>('0' + n / 100);
        return WritePair(p, n % 100);
    }
    if (n >= 10) {
        return WritePair(p, n);
    }
    *p++ = static_cast<char>('0' + n);
    return p;
}

char* WriteUnsigned(char* p, uint32_t n) {
    char digits[10];
    int length = 0;
    do {
        digits[length++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    while (length > 0) {
        *p++ = digits[--length];
    }
    return p;
}

// Hundredths of v ≥ 0, rounded half away from zero on the value's first 15 significant
// digits, the way the number reads in decimal: 1.005 gives 101 although its binary value
// lies just below. Only values near a half need the digits.
uint32_t RoundToHundredths(double v) {
    const double scaled = v * 100;
    const auto whole = static_cast<uint32_t>(scaled);
    const double frac = scaled - whole;
    // Below 10^6 the 15-digit rounding and the product's error stay far under this margin.
    if (std::fabs(frac - 0.5) > 1e-7) {
        return whole + (frac > 0.5 ? 1 : 0);
    }
    // "d.dddddddddddddde±xx": digit i of the 15 is worth 10^(exponent - i).
    char text[32];
    char* end = std::to_chars(text, text + sizeof text, v, std::chars_format::scientific, 14).ptr;
    const char* e = std::find(text, end, 'e');
    const char* expBegin = e[1] == '+' ? e + 2 : e + 1;
    int exponent = 0;
    std::from_chars(expBegin, end, exponent);
    const auto digit = [&](int i) { return i > 14 ? 0 : text[i == 0 ? 0 : i + 1] - '0'; };
    uint32_t hundredths = 0;
    for (int i = 0; i <= exponent + 2; ++i) {
        hundredths = hundredths * 10 + static_cast<uint32_t>(digit(i));
    }
    if (exponent + 3 >= 0 && digit(exponent + 3) >= 5) {
        ++hundredths;
    }
    return hundredths;
}

// The "0.00" pattern: exactly two decimals, rounded.
char* WriteTwoDecimals(char* p, double v) {
    if (v < 0) {
        *p++ = '-';
        v = -v;
    }
    const uint32_t hundredths = RoundToHundredths(v);
    p = WriteUnsigned(p, hundredths / 100);
    *p++ = '.';
    return WritePair(p, hundredths % 100);
}

// Magnitudes from 5: m - 4 in bijective base 26, a … z, aa … zz, aaa, …
char* WriteLetters(char* p, int64_t m) {
    char reversed[kMaxNameLetters];
    std::size_t length = 0;
    for (int64_t n = m - 4; n > 0; n = (n - 1) / kLetters) {
        reversed[length++] = static_cast<char>('a' + (n - 1) % kLetters);
    }
    while (length > 0) {
        *p++ = reversed[--length];
    }
    return p;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The characters of the number when no space separates it from the name.
bool IsNumberChar(char c) {
    return IsDigit(c) || c == '.' || c == ',' || c == '-';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsWhite(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// Long numbers and exponents go to the library's reader, without the "+" and the group
// separators it does not take.
bool ReadLongFloat(std::string_view s, bool plus, bool commas, float& out) {
    std::string cleaned;
    std::string_view digits = s;
    if (plus || commas) {
        cleaned.reserve(s.size());
        std::copy_if(s.begin() + (plus ? 1 : 0), s.end(), std::back_inserter(cleaned),
                     [](char c) { return c != ','; });
        digits = cleaned;
    }
    float value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc{} || end != digits.data() + digits.size()) {
        return false;
    }
    out = value;
    return true;
}

// A 32-bit float in the en-US convention: optional sign, digits with "," group separators
// in the integer part, optional "." and decimals, optional exponent.
bool ReadFloat(std::string_view s, float& out) {
    std::size_t i = 0;
    bool negative = false;
    bool plus = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        plus = !negative;
        ++i;
    }
    // Up to 19 significant digits collected for the exact short path.
    uint64_t mantissa = 0;
    int significant = 0;
    bool tooLong = false;
    const auto collect = [&](char c) {
        const auto d = static_cast<uint64_t>(c - '0');
        if (mantissa == 0 && d == 0) {
            return;
        }
        if (significant == 19) {
            tooLong = true;
            return;
        }
        mantissa = mantissa * 10 + d;
        ++significant;
    };
    int integerDigits = 0;
    bool commas = false;
    for (; i < s.size(); ++i) {
        if (IsDigit(s[i])) {
            collect(s[i]);
            ++integerDigits;
        } else if (s[i] == ',' && integerDigits > 0) {
            commas = true;
        } else {
            break;
        }
    }
    int decimals = 0;
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && IsDigit(s[i]); ++i) {
            collect(s[i]);
            ++decimals;
        }
    }
    if (integerDigits + decimals == 0) {
        return false;
    }
    bool exponent = false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        exponent = true;
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        const std::size_t expBegin = i;
        while (i < s.size() && IsDigit(s[i])) {
            ++i;
        }
        if (i == expBegin) {
            return false;
        }
    }
    if (i != s.size()) {
        return false;
    }

    // w / 10^k through a double product: for w ≤ 2^24 and k ≤ 8 the product's error is
    // smaller than the distance from any such quotient to a float rounding boundary, so the
    // float is the correctly rounded one, as a division would give, and cheaper.
    static constexpr double kInversePowersOf10[] = {1e0, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8};
    if (!exponent && !tooLong && mantissa <= (uint64_t{1} << 24) && decimals <= 8) {
        const auto value = static_cast<float>(static_cast<double>(mantissa) * kInversePowersOf10[decimals]);
        out = negative ? -value : value;
        return true;
    }

    return ReadLongFloat(s, plus, commas, out);
}

// 1 to 4 for K, M, B and T; 0 for any other character.
int ShortName(char c) {
    switch (c) {
        case 'K':
            return 1;
        case 'M':
            return 2;
        case 'B':
            return 3;
        case 'T':
            return 4;
        default:
            return 0;
    }
}

// The inverse of the names WriteText gives, with the negative mark; false for anything else.
bool ReadMagnitude(std::string_view name, int64_t& out) {
    out = 0;
    if (name.empty()) {
        return true;
    }
    const bool negative = name.ends_with(kNegativeMark);
    if (negative) {
        name.remove_suffix(kNegativeMark.size());
    }
    // Bytes, not characters: a longer name in bytes holds a non-letter and fails anyway.
    if (name.empty() || name.size() > kMaxNameLetters) {
        return false;
    }
    int64_t m = 0;
    if (name.size() == 1 && ShortName(name[0]) != 0) {
        m = ShortName(name[0]);
    } else {
        for (const char c : name) {
            if (c < 'a' || c > 'z') {
                return false;
            }
            m = m * kLetters + (c - 'a' + 1);
        }
        m += 4;
    }
    const int64_t limit = negative ? -int64_t{std::numeric_limits<int32_t>::min()}
                                   : int64_t{std::numeric_limits<int32_t>::max()};
    if (m > limit) {
        return false;
    }
    out = negative ? -m : m;
    return true;
}

// Writes the text of a normalised value; p has room for kMaxTextLength bytes.
char* WriteText(char* p, double coefficient, int32_t magnitude) {
    const int64_t m = magnitude < 0 ? -int64_t{magnitude} : int64_t{magnitude};
    if (m == 0) {
        return WriteTwoDecimals(p, coefficient);
    }
    if (m == 1 && coefficient < 1) {
        return WriteTwoDecimals(p, coefficient * 1000);
    }
    double a = coefficient;
    if (a < 0) {
        *p++ = '-';
        a = -a;
    }
    const auto whole = static_cast<uint32_t>(a);
    p = WriteBelowThousand(p, whole);
    // Truncated, not rounded: 12.349 shows as 12.34. Below 100, as a - whole < 1.
    const auto f = static_cast<uint32_t>((a - whole) * 100);
    if (f != 0) {
        *p++ = '.';
        WritePair(p, f);
        p += kDigitPairs[2 * f + 1] == '0' ? 1 : 2;
    }
    if (m <= 4) {
        *p++ = kShortNames[static_cast<std::size_t>(m - 1)];
    } else {
        p = WriteLetters(p, m);
    }
    if (magnitude < 0) {
        p = std::copy(kNegativeMark.begin(), kNegativeMark.end(), p);
    }
    return p;
}

// Less room than the longest text: written aside, copied if it fits. Kept out of line so
// the common call needs no stack frame.
[[gnu::noinline]] std::to_chars_result ToShortBuffer(const BigNumber& v, char* first, char* last) {
    char scratch[BigNumber::kMaxTextLength];
    char* end = v.ToChars(scratch, scratch + sizeof scratch).ptr;
    if (last - first < end - scratch) {
        return {last, std::errc::value_too_large};
    }
    return {std::copy(scratch, end, first), std::errc{}};
}

}  // namespace

BigNumber BigNumber::MakeSlow(double c, int64_t m) {
    if (c == 0 || !std::isfinite(c)) {
        return BigNumber();
    }
    // One step at a time, as the value is defined; a single division by 1000^k could
    // round differently.
    while (std::fabs(c) < 0.01) {
        c *= 1000;
        --m;
    }
    while (std::fabs(c) >= 1000) {
        c /= 1000;
        ++m;
    }
    // A magnitude beyond 32 bits is treated like an infinite coefficient.
    if (m < std::numeric_limits<int32_t>::min() || m > std::numeric_limits<int32_t>::max()) {
        return BigNumber();
    }
    return BigNumber(c, static_cast<int32_t>(m), Unchecked{});
}

std::to_chars_result BigNumber::ToChars(char* first, char* last) const {
    if (last - first < static_cast<std::ptrdiff_t>(kMaxTextLength)) {
        return ToShortBuffer(*this, first, last);
    }
    const BigNumber v(coefficient, magnitude);
    return {WriteText(first, v.coefficient, v.magnitude), std::errc{}};
}

std::string BigNumber::ToString() const {
    char text[kMaxTextLength];
    return std::string(text, ToChars(text, text + kMaxTextLength).ptr);
}

BigNumber BigNumber::Read(std::string_view text, bool& ok) {
    ok = false;
    text = Trim(text);
    // The leading run of number characters holds no space, so spaces are looked for after it.
    std::size_t run = 0;
    while (run < text.size() && IsNumberChar(text[run])) {
        ++run;
    }
    std::size_t space = std::string_view::npos;
    for (std::size_t i = run; i < text.size(); ++i) {
        if (text[i] == ' ') {
            if (space != std::string_view::npos) {
                return BigNumber();
            }
            space = i;
        }
    }
    // With one space the number is all before it; without, the run, which must not be empty.
    const std::size_t numberEnd = space != std::string_view::npos ? space : run;
    const std::size_t nameBegin = space != std::string_view::npos ? space + 1 : run;
    float value = 0;
    int64_t m = 0;
    if (numberEnd == 0 || !ReadFloat(text.substr(0, numberEnd), value) ||
        !ReadMagnitude(text.substr(nameBegin), m)) {
        return BigNumber();
    }
    ok = true;
    return Make(static_cast<double>(value), m);
}

bool BigNumber::TryParse(std::string_view text, BigNumber& out) {
    bool ok = false;
    out = Read(text, ok);
    return ok;
}

BigNumber BigNumber::Parse(std::string_view text) {
    bool ok = false;
    return Read(text, ok);
}
