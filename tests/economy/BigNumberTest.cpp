/*
 * Pins down the number type behind the game's currencies: a double coefficient times a power of
 * 1000 given by a 32-bit magnitude. The constructor brings values into a fixed coefficient range,
 * and text, arithmetic and comparison are checked against that form. Most tests are tables of
 * cases whose expected fields are written out by hand. Printing truncates and parsing goes through
 * a float, so several cases record the exact digit that is lost.
 */
#include "economy/BigNumber.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace {

// The ends of the magnitude range. A normalising step past either one gives zero, not a wrapped
// magnitude.
constexpr int32_t kMaxMagnitude = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinMagnitude = std::numeric_limits<int32_t>::min();

// Sets the fields after construction and so bypasses normalising, which lets a test hold 1500 at
// magnitude 0.
BigNumber Raw(double coefficient, int32_t magnitude) {
    BigNumber b;
    b.coefficient = coefficient;
    b.magnitude = magnitude;
    return b;
}

// A plain pair for expected values. Written as a BigNumber, they would be normalised by the very
// code under test.
struct Fields {
    double coefficient;
    int32_t magnitude;
};

// The coefficient may differ by up to 4 units in the last place, the magnitude not at all.
void ExpectFields(const BigNumber& b, Fields want) {
    EXPECT_DOUBLE_EQ(b.coefficient, want.coefficient);
    EXPECT_EQ(b.magnitude, want.magnitude);
}

// The coefficient's absolute value ends up from 0.01 up to, but not including, 1000, in steps of
// 1000. So 1500 becomes 1.5 at 1 and 0.005 becomes 5 at -1, while 0.01 stays. The range spans more
// than one step, so a value can have two valid forms: 0.5 at 1 and 500 at 0 are both left alone.
// Zeros, infinities and NaN become 0 at magnitude 0.
TEST(BigNumber, NormalisesIntoHundredthToThousand) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double coefficient;
        int magnitude;
        Fields want;
    } cases[] = {
        {0, 7, {0, 0}},
        {-0.0, -3, {0, 0}},
        {inf, 2, {0, 0}},
        {-inf, 0, {0, 0}},
        {std::nan(""), 1, {0, 0}},
        {1500, 0, {1.5, 1}},
        {-2500, 0, {-2.5, 1}},
        {1000, 0, {1, 1}},
        {1e15, 0, {1, 5}},
        {0.005, 0, {5, -1}},
        {0.0005, 0, {0.5, -1}},
        {-0.000002, 3, {-2, 1}},
        {0.01, 0, {0.01, 0}},
        {0.5, 1, {0.5, 1}},
        {999.5, 4, {999.5, 4}},
        {5000, kMaxMagnitude, {0, 0}},
        {0.001, kMinMagnitude, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coefficient << " m" << c.magnitude);
        ExpectFields(BigNumber(c.coefficient, c.magnitude), c.want);
    }
    ExpectFields(BigNumber(1234.5), {1.2345, 1});
    ExpectFields(BigNumber(), {0, 0});
}

// Rounding comes after normalising: 999.999 is below 1000, keeps magnitude 0 and prints "1000.00",
// not "1K". The 1.005 row shows what "as the decimal reads" means: the double lies just below
// 1.005, and rounding its exact binary value would give 1.00.
TEST(BigNumber, PrintsTheTextForm) {
    struct Case {
        double coefficient;
        int magnitude;
        const char* text;
    } cases[] = {
        // No magnitude: two decimals, rounded half away from zero as the decimal reads.
        {0, 0, "0.00"},
        {12.5, 0, "12.50"},
        {999.999, 0, "1000.00"},
        {999.995, 0, "1000.00"},
        {-999.999, 0, "-1000.00"},
        {0.01, 0, "0.01"},
        {0.014999, 0, "0.01"},
        {1.005, 0, "1.01"},
        {2.675, 0, "2.68"},
        {0.125, 0, "0.13"},
        {12.344, 0, "12.34"},
        // |magnitude| 1 with a coefficient below one prints the thousands, negatives included.
        {0.5, 1, "500.00"},
        {0.123456, 1, "123.46"},
        {-3, 1, "-3000.00"},
        {-0.5, 1, "-500.00"},
        {0.5, -1, "500.00"},
        // Otherwise two truncated decimals, a final zero dropped, then the name.
        {1.5, 1, "1.5K"},
        {1.05, 3, "1.05B"},
        {12.349, 2, "12.34M"},
        {12.999, 2, "12.99M"},
        {1.1, 1, "1.1K"},
        {1.01, 2, "1.01M"},
        {7, 5, "7a"},
        {2.0, 4, "2T"},
        {0.5, 2, "0.5M"},
        {0.01, 3, "0.01B"},
        {999.999, 4, "999.99T"},
        {-1.5, 2, "-1.5M"},
        {-0.25, 3, "-0.25B"},
        // The truncation is done on the double: 1.15 - 1 is 0.1499… and gives 14.
        {1.15, 1, "1.14K"},
        {12.34, 2, "12.33M"},
        // Negative magnitudes.
        {5, -1, "5Kᵗʰ"},
        {2.5, -2, "2.5Mᵗʰ"},
        {1, -5, "1aᵗʰ"},
        {-7.25, -31, "-7.25aaᵗʰ"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BigNumber(c.coefficient, c.magnitude).ToString(), c.text)
            << c.coefficient << " m" << c.magnitude;
    }
}

// Magnitudes 1 to 4 have fixed names; from 5 on the letters count magnitude - 4, with a = 1 and z
// = 26 and no zero digit. So 57 gives 53 = 2 * 26 + 1, "ba", and 707 gives 703 = 676 + 26 + 1,
// "aaa". The lowest magnitude has the absolute value 2147483648, which does not fit an int32_t, so
// its name ends one letter later than that of the highest.
TEST(BigNumber, NamesMagnitudesInBijectiveBase26) {
    struct Case {
        int magnitude;
        const char* text;
    } cases[] = {
        {1, "1K"},
        {2, "1M"},
        {3, "1B"},
        {4, "1T"},
        {5, "1a"},
        {30, "1z"},
        {31, "1aa"},
        {56, "1az"},
        {57, "1ba"},
        {706, "1zz"},
        {707, "1aaa"},
        {18282, "1zzz"},
        {18283, "1aaaa"},
        {kMaxMagnitude, "1fxshrxs"},
        {-706, "1zzᵗʰ"},
        {-707, "1aaaᵗʰ"},
        {kMinMagnitude, "1fxshrxtᵗʰ"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BigNumber(1, c.magnitude).ToString(), c.text) << c.magnitude;
    }
}

TEST(BigNumber, PrintsEveryCurrencyExampleOfTheGame) {
    // The sum reaches 1000 and normalises to 1 at magnitude 1, where the two decimals of magnitude
    // 0 no longer apply.
    EXPECT_EQ((BigNumber(999.99) + BigNumber(0.01)).ToString(), "1K");
    EXPECT_EQ((BigNumber(999.99) + 0.01).ToString(), "1K");
    EXPECT_EQ(BigNumber(1500).ToString(), "1.5K");
    EXPECT_EQ(BigNumber(1000000).ToString(), "1M");
    EXPECT_EQ(BigNumber(1e15).ToString(), "1a");
    EXPECT_EQ(BigNumber(1234.5).ToString(), "1.23K");
}

TEST(BigNumber, ToCharsWritesIntoTheCallersBuffer) {
    char buf[BigNumber::kMaxTextLength];
    const BigNumber widest(-999.99, kMinMagnitude);
    auto [end, ec] = widest.ToChars(buf, buf + sizeof buf);
    ASSERT_EQ(ec, std::errc{});
    EXPECT_EQ(std::string(buf, end), "-999.99fxshrxtᵗʰ");
    // The longest text fills the buffer exactly: 7 bytes of number, 7 letters and 5 bytes of UTF-8
    // suffix make 19.
    EXPECT_EQ(static_cast<std::size_t>(end - buf), BigNumber::kMaxTextLength);

    const BigNumber v(12.349, 2);
    EXPECT_EQ(v.ToChars(buf, buf + 5).ec, std::errc::value_too_large);
    // "12.34M" needs six bytes and gets six. No terminating null is written, so callers must use
    // the returned end pointer.
    auto fits = v.ToChars(buf, buf + 6);
    ASSERT_EQ(fits.ec, std::errc{});
    EXPECT_EQ(std::string(buf, fits.ptr), "12.34M");
}

// Printing has to normalise for itself, because the fields are public: 0.004 at 2 becomes 4 at 1,
// "4K".
TEST(BigNumber, PrintsHandSetFieldsAsTheirNormalisedValue) {
    EXPECT_EQ(Raw(1500, 0).ToString(), "1.5K");
    EXPECT_EQ(Raw(0.004, 2).ToString(), "4K");
    EXPECT_EQ(Raw(std::nan(""), 3).ToString(), "0.00");
}

// Parsed values are normalised as well, so "1500" and "1.5K" give the same fields. For letters the
// name is read back as position plus 4: "2k" is 11 + 4 = 15.
TEST(BigNumber, ParsesTheTextForm) {
    struct Case {
        const char* text;
        Fields want;
    } cases[] = {
        {"0", {0, 0}},
        {"0.00", {0, 0}},
        {"12.50", {12.5, 0}},
        {"1.5K", {1.5, 1}},
        {"1.5 K", {1.5, 1}},
        {"  1.5K\t\n", {1.5, 1}},
        {"-1.5M", {-1.5, 2}},
        {"1500", {1.5, 1}},
        {"0.5K", {0.5, 1}},
        {"1,234", {1.234, 1}},
        {"1,234,567.5", {1.2345675, 2}},
        {"7a", {7, 5}},
        {"1z", {1, 30}},
        {"1aa", {1, 31}},
        {"1az", {1, 56}},
        {"1ba", {1, 57}},
        {"1zz", {1, 706}},
        {"1aaa", {1, 707}},
        {"1fxshrxs", {1, kMaxMagnitude}},
        {"5Kᵗʰ", {5, -1}},
        {"2.5 Mᵗʰ", {2.5, -2}},
        {"1fxshrxtᵗʰ", {1, kMinMagnitude}},
        // Only the four capitals are short names: "k" is letter 11.
        {"2k", {2, 15}},
        // One space leaves the number to the float reader.
        {"1e3 K", {1, 2}},
        {"+2 B", {2, 3}},
        {".5", {0.5, 0}},
        {"5.", {5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts at 99 so that a call which leaves the output untouched cannot pass the zero rows.
        BigNumber out(99);
        EXPECT_TRUE(BigNumber::TryParse(c.text, out));
        ExpectFields(out, c.want);
    }
}

// Near misses of the accepted forms. An exponent needs the space before the name, so "1e3K" fails
// where "1e3 K" parses, and a tab does not replace that space. "1fxshrxt" is one past the highest
// magnitude, though the same letters with the suffix are the lowest; "1fxshrxuᵗʰ" is one past
// that. "1e39 K" exceeds the float range.
TEST(BigNumber, RefusesMalformedTextAndLeavesZero) {
    const char* cases[] = {
        "",          "   ",      "1.5  K",     "1 .5 K", "1 5 K", "K",      "abc",       "-",
        ".",         ",5",       "1.2.3",      "1-2K",   "--1",   "1.2,5",  "1.5X",      "1.5KK",
        "1.5Ka",     "1.5\tK",   "1e3K",       "1e K",   "1.5ᵗʰ", "1.5 ᵗʰ", "1Kᵗʰᵗʰ",    "1abcdefgh",
        "1aaaaaaaa", "1fxshrxt", "1fxshrxuᵗʰ", "1e39 K", "nan",   "inf K",  "1.5 K\xE1", "1ab c",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // A failed parse must overwrite the 42 with zero, not keep the caller's old value.
        BigNumber out(42);
        EXPECT_FALSE(BigNumber::TryParse(text, out));
        ExpectFields(out, {0, 0});
        ExpectFields(BigNumber::Parse(text), {0, 0});
    }
    BigNumber out(42);
    // A default string_view has a null data pointer as well as no length.
    EXPECT_FALSE(BigNumber::TryParse(std::string_view(), out));
    ExpectFields(out, {0, 0});
}

TEST(BigNumber, ParsesThroughSinglePrecision) {
    // The saved 1.23K is the float nearest 1.23, not the double.
    const BigNumber reloaded = BigNumber::Parse(BigNumber(1234.5).ToString());
    // Exact equality on purpose: the point is which of two neighbouring values comes back.
    EXPECT_EQ(reloaded.coefficient, static_cast<double>(1.23f));
    EXPECT_EQ(reloaded.magnitude, 1);
    EXPECT_NE(reloaded, BigNumber(1.23, 1));
    EXPECT_EQ(reloaded.ToString(), "1.23K");

    EXPECT_EQ(BigNumber::Parse("12.34M").coefficient, static_cast<double>(12.34f));
    // Floats just below the decimal lose a truncated hundredth on the way back.
    EXPECT_EQ(BigNumber::Parse("1.05B").ToString(), "1.04B");
    // The float nearest 0.01 lies just below it, so normalising takes one more step down, to
    // 9.9999… at magnitude 2, and truncation leaves 9.99.
    EXPECT_EQ(BigNumber::Parse("0.01B").ToString(), "9.99M");
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold; it rounds to the even
    // neighbour.
    EXPECT_EQ(BigNumber::Parse("16777217"), BigNumber(16777216));
    EXPECT_EQ(BigNumber::Parse("0.1").coefficient, static_cast<double>(0.1f));
    EXPECT_EQ(BigNumber::Parse("123456789012345678901234").coefficient,
              BigNumber(static_cast<double>(123456789012345678901234.0f)).coefficient);
    EXPECT_EQ(BigNumber::Parse("1,000,000,000,000,000,000.5").coefficient,
              BigNumber(static_cast<double>(1e18f)).coefficient);
}

TEST(BigNumber, ReadsNumbersAsTheNearestFloat) {
    // Short decimals of every length and scale against the library's correctly rounded reader.
    uint64_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        // A linear congruential generator from a fixed start, so a failure repeats on the next
        // run. Unsigned overflow wraps by definition.
        state = state * 6364136223846793005u + 1442695040888963407u;
        const uint64_t digits = (state >> 20) % 1000000000;
        const int decimals = static_cast<int>((state >> 8) % 12);
        // Zero-padded so that every decimal has a digit: 5 with 3 decimals reads "0.005".
        std::string padded = std::to_string(digits);
        const auto point = static_cast<std::size_t>(decimals);
        // 42 with 2 decimals gets one zero in front, "042", and is split into "0.42".
        if (padded.size() <= point) {
            padded = std::string(point + 1 - padded.size(), '0') + padded;
        }
        // With 0 decimals the text ends in its point, as in "123.", a form the parser accepts.
        const std::string text =
            padded.substr(0, padded.size() - point) + "." + padded.substr(padded.size() - point);
        float expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        ASSERT_EQ(BigNumber::Parse(text), BigNumber(static_cast<double>(expected))) << text;
    }
}

TEST(BigNumber, TextSurvivesARoundTrip) {
    // Decimals a float holds exactly; 1.05 or 0.01 would lose a hundredth on the way.
    const double coefficients[] = {0.25, 0.5, 1, 1.5, 12.75, 99.5, 999.75, -1.25, -250.5};
    const int magnitudes[] = {0, 1, 2, 4, 5, 30, 31, 706, 707, 5000, -1, -2, -31, -707, kMaxMagnitude - 1};
    for (const double c : coefficients) {
        for (const int m : magnitudes) {
            const std::string text = BigNumber(c, m).ToString();
            BigNumber back;
            ASSERT_TRUE(BigNumber::TryParse(text, back)) << text;
            // Texts are compared, not fields: 0.25 at magnitude 1 prints "250.00" and comes back
            // as 250 at magnitude 0.
            EXPECT_EQ(back.ToString(), text);
        }
    }
}

// The operand of lower magnitude is divided down to the other: 1.5K + 500 is 1.5 + 0.5 at
// magnitude 1. The result is normalised again, so 999K + 1K gives 1 at 2. In the 0.99999 row the
// difference falls just short of 0.00001, which takes two steps down instead of one and ends as
// 9.99999999995449 at 1.
TEST(BigNumber, AddsAndSubtractsAtTheLargerMagnitude) {
    struct Case {
        BigNumber a;
        BigNumber b;
        Fields sum;
        Fields difference;
    } cases[] = {
        {BigNumber(1.5, 1), BigNumber(500), {2, 1}, {1, 1}},
        {BigNumber(500), BigNumber(1.5, 1), {2, 1}, {-1, 1}},
        {BigNumber(999, 1), BigNumber(1, 1), {1, 2}, {998, 1}},
        {BigNumber(1, 2), BigNumber(1, 1), {1.001, 2}, {0.999, 2}},
        {BigNumber(1, 1), BigNumber(-1, 1), {0, 0}, {2, 1}},
        {BigNumber(1, 3), BigNumber(0.99999, 3), {1.99999, 3}, {9.99999999995449, 1}},
        {BigNumber(-2, 5), BigNumber(3, 4), {-1.997, 5}, {-2.003, 5}},
        {BigNumber(1, 20), BigNumber(999, 5), {1, 20}, {1, 20}},
        {BigNumber(), BigNumber(), {0, 0}, {0, 0}},
        // From a gap of 16 magnitudes the smaller operand is left out; only a zero shows it.
        {BigNumber(), BigNumber(5, -16), {0, 0}, {0, 0}},
        {BigNumber(5, -16), BigNumber(), {0, 0}, {0, 0}},
        {BigNumber(5, -20), BigNumber(1, 20), {1, 20}, {-1, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a.ToString() << " and " << c.b.ToString());
        ExpectFields(c.a + c.b, c.sum);
        ExpectFields(c.a - c.b, c.difference);
    }
    // Divided by the power, not multiplied by its reciprocal: the two differ in the last bit.
    EXPECT_EQ((BigNumber(1, 1) + BigNumber(250.09)).coefficient, 1 + 250.09 / 1000);
    EXPECT_EQ((BigNumber(1, 1) - BigNumber(250.09)).coefficient, 1 - 250.09 / 1000);
    // A gap of 15 still adds in.
    const BigNumber tiny(5, -15);
    // Within a tolerance, since 5 is divided by 1e45 and then scaled back up fifteen times,
    // rounding on the way.
    EXPECT_NEAR((BigNumber() + tiny).coefficient, 5, 1e-12);
    EXPECT_EQ((BigNumber() + tiny).magnitude, -15);
    EXPECT_NEAR((BigNumber() - tiny).coefficient, -5, 1e-12);
    EXPECT_NEAR((tiny - BigNumber()).coefficient, 5, 1e-12);
}

TEST(BigNumber, AddsCountsAndMultipliesByPlainNumbers) {
    // 1000.99 crosses the limit and moves up to 1.00099 at magnitude 1.
    ExpectFields(BigNumber(999.99) + 1, {1.00099, 1});
    ExpectFields(BigNumber(1.5, 1) + 500, {2, 1});
    ExpectFields(BigNumber(1, 2) + -1000, {0.999, 2});
    ExpectFields(BigNumber() + 0, {0, 0});

    ExpectFields(BigNumber(1.5, 1) * 1000, {1.5, 2});
    ExpectFields(BigNumber(500, 2) * 3, {1.5, 3});
    ExpectFields(BigNumber(1.5, 1) * -2, {-3, 1});
    ExpectFields(BigNumber(0.02, 0) * 0.1, {2, -1});
    ExpectFields(BigNumber(7, 9) * 0, {0, 0});
    ExpectFields(BigNumber(7, 9) * std::numeric_limits<double>::infinity(), {0, 0});
    ExpectFields(BigNumber(500, kMaxMagnitude) * 2, {0, 0});

    BigNumber gold;
    for (int i = 0; i < 1000; ++i) {
        gold += BigNumber(1.5);
    }
    // The sum crosses into magnitude 1 on the way, where each 1.5 is added as an inexact 0.0015.
    // If the error pulled the total below 1.5, truncation would print 1.49K.
    EXPECT_EQ(gold.ToString(), "1.5K");
    gold -= BigNumber(0.5, 1);
    gold *= 2;
    EXPECT_EQ(gold.ToString(), "2K");
}

// Order goes by value, not by fields: 0.5 at 1 equals 500 at 0, and a hand-set 1000 at 0 equals 1
// at 1 without being normalised first.
TEST(BigNumber, ComparesAcrossMagnitudesAndSigns) {
    struct Case {
        BigNumber a;
        BigNumber b;
        int order;  // sign of a - b
    } cases[] = {
        {BigNumber(1, 2), BigNumber(999, 1), 1},
        {BigNumber(-1, 2), BigNumber(-999, 1), -1},
        {BigNumber(0.5, 1), BigNumber(500), 0},
        {Raw(1000, 0), BigNumber(1, 1), 0},
        {BigNumber(1.5, 1), BigNumber(1.5, 1), 0},
        {BigNumber(1.5, 1), BigNumber(1.6, 1), -1},
        {BigNumber(0.01), BigNumber(-999, 50), 1},
        {BigNumber(-0.01), BigNumber(5, -50), -1},
        {BigNumber(), BigNumber(), 0},
        {BigNumber(), BigNumber(3, 7), -1},
        {BigNumber(), BigNumber(-3, 7), 1},
        // Beyond 16 magnitudes the larger side is scaled by the largest double, never an
        // infinity, so a zero still orders against a tiny amount.
        {BigNumber(), BigNumber(5, -200), -1},
        {BigNumber(-5, -200), BigNumber(), -1},
        {BigNumber(0.01, 20), BigNumber(999, 3), 1},
        {BigNumber(-0.01, 20), BigNumber(-999, 3), -1},
        {BigNumber(1, kMaxMagnitude), BigNumber(1, kMinMagnitude), 1},
        {BigNumber(1, 16), BigNumber(999, 0), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a.ToString() << " vs " << c.b.ToString());
        // The second pass swaps the operands and the expected sign, so a row tests the six
        // operators in both directions.
        for (const int flip : {1, -1}) {
            const BigNumber& x = flip == 1 ? c.a : c.b;
            const BigNumber& y = flip == 1 ? c.b : c.a;
            const int order = c.order * flip;
            EXPECT_EQ(x < y, order < 0);
            EXPECT_EQ(x <= y, order <= 0);
            EXPECT_EQ(x > y, order > 0);
            EXPECT_EQ(x >= y, order >= 0);
            EXPECT_EQ(x == y, order == 0);
            EXPECT_EQ(x != y, order != 0);
        }
    }
}

}  // namespace
