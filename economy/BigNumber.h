#pragma once

#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

/// A large amount: value = coefficient × 1000^magnitude, kept normalised so that
/// 0.01 ≤ |coefficient| < 1000 (zero is (0, 0)). Every gold and bug amount, price and value.
/// Arithmetic and comparison are inline and never allocate: they run on every payout.
struct BigNumber {
    double coefficient = 0;
    int32_t magnitude = 0;

    /// Longest text `ToChars` writes: sign, three digits, two decimals, seven letters and
    /// the five UTF-8 bytes of "ᵗʰ".
    static constexpr std::size_t kMaxTextLength = 19;

    BigNumber() = default;
    BigNumber(double value) : BigNumber(Make(value, 0)) {}
    BigNumber(double coefficient, int magnitude) : BigNumber(Make(coefficient, magnitude)) {}

    /// The text the player sees and the save stores: "12.34M", "1.5K", "0.00", "5Kᵗʰ".
    std::string ToString() const;
    /// Writes the same text without allocating; {last, value_too_large} if it does not fit
    /// (kMaxTextLength bytes always do). Fields set by hand are normalised first.
    std::to_chars_result ToChars(char* first, char* last) const;

    /// Reads the text form ("1.5K", "1.5 K", "1,234", "5Kᵗʰ"); on failure out is zero.
    static bool TryParse(std::string_view text, BigNumber& out);
    /// Zero when the text does not parse.
    static BigNumber Parse(std::string_view text);

    BigNumber& operator+=(const BigNumber& other);
    BigNumber& operator-=(const BigNumber& other);
    BigNumber& operator*=(double factor);

    /// -1, 0 or 1 by the game's ordering: signs decide first, otherwise the coefficient of
    /// the larger magnitude is scaled up to the other's and the coefficients are compared.
    static int Compare(const BigNumber& a, const BigNumber& b);

    /// A sum leaves out an operand this many magnitudes or more below the other.
    static constexpr int64_t kIgnoredGap = 16;

private:
    // Literals rather than a product loop: each is the correctly rounded power.
    static constexpr double kPowersOf1000[kIgnoredGap] = {1e0,  1e3,  1e6,  1e9,  1e12, 1e15, 1e18, 1e21,
                                                          1e24, 1e27, 1e30, 1e33, 1e36, 1e39, 1e42, 1e45};

    struct Unchecked {};

    // 0.01 ≤ |c| < 1000 in one unsigned comparison: the bit patterns of non-negative doubles
    // are ordered as their values, and NaN lies above infinity.
    static bool InRange(double c) {
        constexpr uint64_t kLow = std::bit_cast<uint64_t>(0.01);
        constexpr uint64_t kHigh = std::bit_cast<uint64_t>(1000.0);
        const uint64_t bits = std::bit_cast<uint64_t>(c) & ~(uint64_t{1} << 63);
        return bits - kLow < kHigh - kLow;
    }
    constexpr BigNumber(double c, int32_t m, Unchecked) : coefficient(c), magnitude(m) {}

    // Built in registers: arithmetic results rarely leave the range, so the loops stay out of line.
    static BigNumber Make(double c, int64_t m) {
        if (InRange(c)) {
            return BigNumber(c, static_cast<int32_t>(m), Unchecked{});
        }
        return MakeSlow(c, m);
    }
    static BigNumber MakeSlow(double c, int64_t m);
    // Returned by value, in registers, rather than through TryParse's reference.
    static BigNumber Read(std::string_view text, bool& ok);

    // Beyond the table the largest finite double stands in, so that a zero coefficient
    // never meets an infinity (0 × inf would compare as neither less nor greater).
    static double ScaleForGap(int64_t gap) {
        return gap < kIgnoredGap ? kPowersOf1000[gap] : std::numeric_limits<double>::max();
    }

    friend BigNumber operator+(const BigNumber& a, const BigNumber& b);
    friend BigNumber operator-(const BigNumber& a, const BigNumber& b);
    friend BigNumber operator*(const BigNumber& a, double factor);
};

inline BigNumber operator+(const BigNumber& a, const BigNumber& b) {
    const bool aLarger = a.magnitude >= b.magnitude;
    const BigNumber& large = aLarger ? a : b;
    const BigNumber& small = aLarger ? b : a;
    const int64_t gap = int64_t{large.magnitude} - small.magnitude;
    if (gap >= BigNumber::kIgnoredGap) {
        return BigNumber::Make(large.coefficient, large.magnitude);
    }
    return BigNumber::Make(large.coefficient + small.coefficient / BigNumber::kPowersOf1000[gap],
                           large.magnitude);
}

inline BigNumber operator-(const BigNumber& a, const BigNumber& b) {
    if (a.magnitude >= b.magnitude) {
        const int64_t gap = int64_t{a.magnitude} - b.magnitude;
        if (gap >= BigNumber::kIgnoredGap) {
            return BigNumber::Make(a.coefficient, a.magnitude);
        }
        return BigNumber::Make(a.coefficient - b.coefficient / BigNumber::kPowersOf1000[gap], a.magnitude);
    }
    const int64_t gap = int64_t{b.magnitude} - a.magnitude;
    if (gap >= BigNumber::kIgnoredGap) {
        return BigNumber::Make(-b.coefficient, b.magnitude);
    }
    return BigNumber::Make(a.coefficient / BigNumber::kPowersOf1000[gap] - b.coefficient, b.magnitude);
}

/// A count is made a BigNumber first. The double overload keeps `x + 0.01` from
/// being truncated to the int one.
inline BigNumber operator+(const BigNumber& a, int count) {
    return a + BigNumber(static_cast<double>(count));
}
inline BigNumber operator+(const BigNumber& a, double value) {
    return a + BigNumber(value);
}

/// Same magnitude, scaled coefficient, normalised (× 0 gives zero).
inline BigNumber operator*(const BigNumber& a, double factor) {
    return BigNumber::Make(a.coefficient * factor, a.magnitude);
}

inline BigNumber& BigNumber::operator+=(const BigNumber& other) {
    return *this = *this + other;
}
inline BigNumber& BigNumber::operator-=(const BigNumber& other) {
    return *this = *this - other;
}
inline BigNumber& BigNumber::operator*=(double factor) {
    return *this = *this * factor;
}

inline int BigNumber::Compare(const BigNumber& a, const BigNumber& b) {
    if (b.coefficient <= 0 && a.coefficient > 0) {
        return 1;
    }
    if (a.coefficient < 0 && b.coefficient >= 0) {
        return -1;
    }
    double x = a.coefficient;
    double y = b.coefficient;
    if (a.magnitude > b.magnitude) {
        x *= ScaleForGap(int64_t{a.magnitude} - b.magnitude);
    } else if (b.magnitude > a.magnitude) {
        y *= ScaleForGap(int64_t{b.magnitude} - a.magnitude);
    }
    return (x > y) - (x < y);
}

inline bool operator<(const BigNumber& a, const BigNumber& b) {
    return BigNumber::Compare(a, b) < 0;
}
inline bool operator<=(const BigNumber& a, const BigNumber& b) {
    return BigNumber::Compare(a, b) <= 0;
}
inline bool operator>(const BigNumber& a, const BigNumber& b) {
    return BigNumber::Compare(a, b) > 0;
}
inline bool operator>=(const BigNumber& a, const BigNumber& b) {
    return BigNumber::Compare(a, b) >= 0;
}
/// Neither less nor greater.
inline bool operator==(const BigNumber& a, const BigNumber& b) {
    return BigNumber::Compare(a, b) == 0;
}
inline bool operator!=(const BigNumber& a, const BigNumber& b) {
    return BigNumber::Compare(a, b) != 0;
}
