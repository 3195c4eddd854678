// The number conversions read and write the usual numbers without the
// general double routines; whatever path they take, they must give the very
// bits and text that those routines give. Checked over the cases at the
// edges of each path and over a seeded random sweep.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/generalnumbers.h"
#include "platform/numbers.h"

namespace harumoa {
namespace {

// Tried in turn on a value by WritesAsGeneral: two patterns with grouping commas and one without,
// so a pattern added here is checked in the edge cases and both sweeps at once.
constexpr const char* kPatterns[] = {"#,###,##0", "###,###,##0", "#0"};

// %a writes the significand in hexadecimal, so two finite doubles one step apart print differently
// in a failure message, as do 0 and -0. The longest such text, that of a negative double with a
// full significand, is about 24 characters and fits the buffer.
std::string Hex(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

::testing::AssertionResult ReadsAsGeneral(const std::string& text) {
    const double fast = LeadingNumber(text);
    const double general = general::LeadingNumber(text);
    // Bits are compared because == would let 0.0 pass for -0.0, which "-0" may bring up, and would
    // call a NaN different from itself.
    if (std::bit_cast<std::uint64_t>(fast) == std::bit_cast<std::uint64_t>(general)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "\"" << text << "\" reads as " << Hex(fast) << ", not " << Hex(general);
}

::testing::AssertionResult WritesAsGeneral(double value) {
    const std::string fast = NumberText(value);
    const std::string general = general::NumberText(value);
    if (fast != general) {
        return ::testing::AssertionFailure()
               << Hex(value) << " writes as " << fast << ", not " << general;
    }
    // NumberText has already agreed here; the first pattern that differs ends the loop, so the
    // message names that pattern and both texts.
    for (const char* pattern : kPatterns) {
        const std::string fastWhole = FormatByPattern(value, pattern);
        const std::string generalWhole = general::FormatByPattern(value, pattern);
        if (fastWhole != generalWhole) {
            return ::testing::AssertionFailure() << Hex(value) << " in " << pattern << " is "
                                                 << fastWhole << ", not " << generalWhole;
        }
    }
    return ::testing::AssertionSuccess();
}

// The text ends at its first NUL byte, being a C string. The name becomes part of the test's name,
// so it must be unique in the list and hold just letters, digits and underscores.
struct TextCase {
    const char* name;
    const char* text;
};

class LeadingNumberPath : public ::testing::TestWithParam<TextCase> {};

TEST_P(LeadingNumberPath, ReadsAsTheGeneralRoutine) {
    EXPECT_TRUE(ReadsAsGeneral(GetParam().text));
}

// Most cases stand in pairs on either side of a bound. Up to 2^53 = 9007199254740992 whole numbers
// are exact in a double; 9007199254740993 lies midway between two doubles and has to be rounded.
// 10^22 is the largest power of ten that a double holds exactly, hence 22 and 23 places.
INSTANTIATE_TEST_SUITE_P(
    Edges, LeadingNumberPath,
    ::testing::Values(
        TextCase{"empty", ""}, TextCase{"sign_alone", "-"}, TextCase{"point_alone", "-."},
        TextCase{"minus_zero", "-0"}, TextCase{"minus_zero_places", "-0.000"},
        TextCase{"typed_rate", "5.7"}, TextCase{"trailing_zeros", "5.70000"},
        TextCase{"full_width", "\u3000－１２３．４５万"}, TextCase{"ideographic_blank", "\u30007"},
        TextCase{"broken_blank", "\xE3\x80"}, TextCase{"two_to_53", "9007199254740992"},
        TextCase{"past_two_to_53", "9007199254740993"},
        TextCase{"past_two_to_53_with_point", "900719925474099.35"},
        TextCase{"seventeen_digits", "12345678901234567"},
        TextCase{"leading_zeros", "000000000000000000000000000012.5"},
        TextCase{"22_places", "0.0000000000000000000001"},
        TextCase{"23_places", "0.00000000000000000000001"},
        TextCase{"22_places_full", "1.2345678901234567890123"}, TextCase{"point_one", "0.1"},
        TextCase{"near_tie", "0.30000000000000004"},
        TextCase{"huge",
                 "179769313486231570000000000000000000000000000000000000000000000000000000"
                 "000000000000000000000000000000000000000000000000000000000000000000000000"
                 "000000000000000000000000000000000000000000000000000000000000000000000000"
                 "000000000000000000000000000000000000000000000000000000000000000000000000"
                 "00000000000000000000000000000000000000000000000000000"},
        TextCase{"tiny",
                 "0.00000000000000000000000000000000000000000000000000000000000000000000"
                 "000000000000000000000000000000000000000000000000000000000000000000000"
                 "000000000000000000000000000000000000000000000000000000000000000000000"
                 "000000000000000000000000000000000000000000000000000000000000000000000"
                 "00000000000000000000000000000000000000000000000000000000000000000001"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ValueCase {
    const char* name;
    double value;
};

class NumberWritingPath : public ::testing::TestWithParam<ValueCase> {};

TEST_P(NumberWritingPath, WritesAsTheGeneralRoutine) {
    EXPECT_TRUE(WritesAsGeneral(GetParam().value));
    // The table lists no negative values, so the sign is covered here; zero becomes -0.0 and
    // infinity its negative.
    EXPECT_TRUE(WritesAsGeneral(-GetParam().value));
}

// Halves show how ties round: 0.5, 1.5 and 2.5 give 0, 2, 2 to even but 1, 2, 3 away from zero.
// 0.49999999999999994 is the double just below 0.5, and adding 0.5 to it yields 1.0, which would
// round it wrongly. 2^63 - 1024 is the last double below 2^63, where a signed 64-bit integer ends.
INSTANTIATE_TEST_SUITE_P(
    Edges, NumberWritingPath,
    ::testing::Values(ValueCase{"zero", 0.0}, ValueCase{"rate", 5.7}, ValueCase{"amount", 1234.567},
                      ValueCase{"sum_residue", 0.1 + 0.2}, ValueCase{"third", 1.0 / 3},
                      ValueCase{"below_one", 0.999999999999999}, ValueCase{"small", 1.5e-7},
                      ValueCase{"smallest_place", 1e-22}, ValueCase{"past_smallest_place", 1e-23},
                      ValueCase{"fifteen_digits", 999999999999999.0},
                      ValueCase{"fifteen_digits_and_a_half", 999999999999999.5},
                      ValueCase{"ten_to_fifteen", 1e15}, ValueCase{"two_to_53", 0x1p53},
                      ValueCase{"fifteen_digits_with_point", 123456789.012345},
                      ValueCase{"sixteen_digits_with_point", 123456789.0123456},
                      ValueCase{"half", 0.5}, ValueCase{"one_and_a_half", 1.5},
                      ValueCase{"two_and_a_half", 2.5},
                      ValueCase{"below_half", 0.49999999999999994},
                      ValueCase{"instalment", 27969.34},
                      ValueCase{"below_two_to_63", 0x1p63 - 1024}, ValueCase{"two_to_63", 0x1p63},
                      ValueCase{"two_to_64", 0x1p64}, ValueCase{"ten_to_twenty", 1e20},
                      ValueCase{"largest", std::numeric_limits<double>::max()},
                      ValueCase{"smallest_normal", std::numeric_limits<double>::min()},
                      ValueCase{"smallest_subnormal", std::numeric_limits<double>::denorm_min()},
                      ValueCase{"infinity", std::numeric_limits<double>::infinity()},
                      ValueCase{"not_a_number", std::numeric_limits<double>::quiet_NaN()}),
    [](const auto& info) { return std::string(info.param.name); });

// Texts in the reader's grammar and around it: blanks, signs, digits and
// points of both widths, runs of digits of any length, and what ends them.
std::string RandomText(std::mt19937_64& random) {
    const auto pick = [&](const std::vector<std::string>& from) {
        return from[random() % from.size()];
    };
    // Repeated empty entries are weights: three picks in seven put no blank before the number.
    static const std::vector<std::string> kBlanks = {"", "", "", " ", "\t", "\u3000", "  "};
    static const std::vector<std::string> kSigns = {"", "", "", "-", "+", "－", "＋", "--"};
    static const std::vector<std::string> kDigits = {"0", "1", "2", "3",  "4",  "5", "6",
                                                     "7", "8", "9", "０", "５", "９"};
    static const std::vector<std::string> kPoints = {".", "．"};
    // "\xE3\x80" is the ideographic space U+3000 cut short of its last byte, so the reader meets a
    // broken sequence at the very end of the text.
    static const std::vector<std::string> kEnds = {"", "", "万", "e5", "x", "\xE3\x80", " 1", "."};
    std::string text = pick(kBlanks) + pick(kSigns);
    const auto run = [&] {
        // Mostly short, as typed; sometimes past every exact bound.
        const std::size_t length = random() % 8 == 0 ? random() % 30 : random() % 8;
        // A length of 0 adds nothing, so a sign or a point can end up with no digits beside it.
        // Lengths go up to 7, or in one case of eight up to 29.
        for (std::size_t i = 0; i < length; ++i) text += pick(kDigits);
    };
    run();
    if (random() % 2 == 0) {
        text += pick(kPoints);
        run();
    }
    return text + pick(kEnds);
}

// Doubles of every kind the program meets and beyond: short decimals as
// typed, whole numbers and halves, values next to them, and any bits.
double RandomValue(std::mt19937_64& random) {
    switch (random() % 5) {
        case 0: {
            // The remainder by a power of two from 2^0 to 2^59 varies the size of the digits: 2^0
            // leaves 0, while 2^57 and above change nothing, as digits stay below 10^17. Digits 57
            // with one place give 5.7.
            const std::uint64_t digits = random() % 100'000'000'000'000'000;
            const int places = static_cast<int>(random() % 26);
            return static_cast<double>(digits % (std::uint64_t{1} << (random() % 60))) /
                   std::pow(10.0, places);
        }
        case 1:
            // Dropping 11 of 64 bits leaves 53, which a double holds exactly, so the scaled result
            // is a whole number, up to nearly 2^132.
            return std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 80));
        case 2:
            // Dividing by 2 is exact, so odd numbers give true ties, such as 5 / 2 = 2.5.
            return static_cast<double>(random() % 2'000'000'000) / 2;
        case 3: {
            const double near = static_cast<double>(random() % 100'000'000) / 100;
            // One step below or above an amount with two decimals, where a shortcut may mistake it
            // for the short decimal itself. Zero stepped towards 0.0 stays zero; stepped upwards
            // it is the smallest subnormal.
            return std::nextafter(near, random() % 2 ? 0.0 : 1e30);
        }
        default: {
            double value;
            do {
                // Bits with all exponent bits set, about one draw in 2048, are an infinity or a
                // NaN and are drawn again; the edge table has those.
                value = std::bit_cast<double>(random());
            } while (!std::isfinite(value));
            return value;
        }
    }
}

TEST(NumberPaths, RandomTextsReadAsTheGeneralRoutine) {
    // The fixed seed repeats the same run, so a failure can be reproduced; the standard lays down
    // this engine's sequence.
    std::mt19937_64 random(29);
    for (int i = 0; i < 200'000; ++i) {
        const std::string text = RandomText(random);
        ASSERT_TRUE(ReadsAsGeneral(text));
        // Writes what was just read, so the writing paths also meet the values that typed text
        // leads to.
        ASSERT_TRUE(WritesAsGeneral(LeadingNumber(text)));
    }
}

TEST(NumberPaths, RandomValuesWriteAsTheGeneralRoutine) {
    std::mt19937_64 random(29);
    for (int i = 0; i < 200'000; ++i) {
        const double value = RandomValue(random);
        ASSERT_TRUE(WritesAsGeneral(value));
        ASSERT_TRUE(WritesAsGeneral(-value));
    }
}

}  // namespace
}  // namespace harumoa
