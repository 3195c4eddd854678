// The text and number conversions between the boxes and the calculation.

#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "testsupport.h"

namespace harumoa {
namespace {

// Checks the conversions between text and numbers by running tables of inputs through them and
// comparing each result exactly, with no tolerance. Each table has a row struct, an empty fixture
// that carries the row type, one parameterised test body and an instantiation listing the rows, so
// a new case is usually one more row. Plain tests cover what does not fit a row: overflow, the
// sign of zero and a foreign locale. Rows share no state and may run in any order.
struct ReadCase {
    // GoogleTest accepts only letters, digits and underscores in a parameter's test name, and
    // needs each name to be unique within its instantiation. The names in all the tables here keep
    // to that.
    const char* name;
    // Ends at the first zero byte, so a row cannot hold text with a zero byte inside it.
    const char* text;
    double expected;
};

class LeadingNumberReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(LeadingNumberReads, TheNumberAtTheStart) {
    // Exact equality holds for fractions such as 5.7 only if the reader yields the same nearest
    // double as the compiler does for the literal.
    EXPECT_EQ(LeadingNumber(GetParam().text), GetParam().expected) << GetParam().text;
}

// Reading takes the longest number at the start and ignores the rest: "1.2.3" gives 1.2 because
// the second point ends it, and "0x10" gives 0 because the x does. Where no digit follows the sign
// or point, as in "-", "+-3" or ".", the result is 0 and not an error.
INSTANTIATE_TEST_SUITE_P(
    Typed, LeadingNumberReads,
    ::testing::Values(
        ReadCase{"empty", "", 0}, ReadCase{"letters_only", "abc", 0},
        ReadCase{"blank_then_yen", " 12.5円", 12.5}, ReadCase{"tab_then_number", "\t7", 7},
        ReadCase{"trailing_unit", "800万", 800}, ReadCase{"trailing_zero_fraction", "5.70", 5.7},
        ReadCase{"leading_zero", "05", 5}, ReadCase{"point_first", ".125", 0.125},
        ReadCase{"point_last", "5.", 5}, ReadCase{"point_alone", ".", 0},
        ReadCase{"second_point_ends_it", "1.2.3", 1.2}, ReadCase{"blank_ends_it", "12 34", 12},
        ReadCase{"minus", "-3", -3}, ReadCase{"plus", "+3", 3},
        ReadCase{"minus_point", "-.5", -0.5}, ReadCase{"minus_alone", "-", 0},
        ReadCase{"plus_alone", "+", 0}, ReadCase{"two_signs", "+-3", 0},
        ReadCase{"blank_after_sign", "- 3", 0}, ReadCase{"exponent_not_read", "1e3", 1},
        ReadCase{"radix_prefix_not_read", "0x10", 0},
        // Typed with the input method on.
        ReadCase{"full_width_digits", "８００万", 800}, ReadCase{"full_width_point", "．５", 0.5},
        ReadCase{"full_width_decimal", "１２．５", 12.5}, ReadCase{"full_width_minus", "－３", -3},
        ReadCase{"full_width_plus", "＋３", 3}, ReadCase{"full_width_sign_alone", "－", 0},
        ReadCase{"mixed_widths", "1２.５", 12.5},
        ReadCase{"ideographic_spaces", "\u3000\u3000７", 7},
        ReadCase{"ideographic_space_inside", "１\u3000２", 1},
        // A full-width character that is not a digit still ends the number.
        ReadCase{"full_width_letter", "１Ａ２", 1},
        // A cut-off UTF-8 sequence is not a number, and scanning stops there.
        ReadCase{"broken_utf8", "\xE3\x80", 0}, ReadCase{"broken_utf8_after", "12\xE3", 12}),
    testing::RowName{});

TEST(LeadingNumber, ATooLargeNumberGivesTheLargestDouble) {
    // A 1 with 400 zeros is 10 to the 400th, far past the largest double of about 1.8e308. The
    // result must stay finite and keep its sign, not become infinity.
    const std::string huge = "1" + std::string(400, '0');
    EXPECT_EQ(LeadingNumber(huge), std::numeric_limits<double>::max());
    EXPECT_EQ(LeadingNumber("-" + huge), -std::numeric_limits<double>::max());
}

TEST(LeadingNumber, MinusZeroIsZero) {
    // 0.0 and -0.0 compare equal, so this passes for either sign; the next check makes sure that
    // no minus reaches the text.
    EXPECT_EQ(LeadingNumber("-0"), 0.0);
    EXPECT_EQ(NumberText(LeadingNumber("-0")), "0");
}

// Holds two expectations for one value, because rounding can succeed where the 16-bit conversion
// fails: 32767.5 rounds to 32768, which no longer fits.
struct RoundCase {
    const char* name;
    double value;
    std::optional<double> rounded;  // none where no whole number is meant
    // None where the rounded value lies outside -32768 to 32767, and for infinity and
    // not-a-number.
    std::optional<std::int16_t> int16;
};

class SixteenBitConversion : public ::testing::TestWithParam<RoundCase> {};

TEST_P(SixteenBitConversion, RoundsTiesToEven) {
    const RoundCase& row = GetParam();
    // Infinity and not-a-number have no expected whole number, and reading an empty optional would
    // be undefined. The 16-bit check below still runs for them.
    if (row.rounded) {
        EXPECT_EQ(RoundHalfEven(row.value), *row.rounded);
    }
    EXPECT_EQ(ToInt16(row.value), row.int16);
}

// The range is judged after rounding, not before. So 32767.4 fits as 32767, and -32768.5, though
// below the smallest value, ties to the even -32768 and fits too.
INSTANTIATE_TEST_SUITE_P(
    Cases, SixteenBitConversion,
    ::testing::Values(
        RoundCase{"tie_down_to_even", 20.5, 20, 20}, RoundCase{"tie_up_to_even", 21.5, 22, 22},
        RoundCase{"tie_to_zero", 0.5, 0, 0}, RoundCase{"below_half", 2.4, 2, 2},
        RoundCase{"above_half", 2.6, 3, 3},
        // floor(x + 0.5) gets this one wrong: the sum rounds up to 1.
        RoundCase{"just_below_half", 0.49999999999999994, 0, 0},
        RoundCase{"negative_tie_to_zero", -0.5, 0, 0}, RoundCase{"negative_tie_down", -1.5, -2, -2},
        RoundCase{"negative_tie_up", -2.5, -2, -2}, RoundCase{"largest", 32767.4, 32767, 32767},
        RoundCase{"tie_past_largest", 32767.5, 32768, std::nullopt},
        RoundCase{"smallest", -32768, -32768, -32768},
        RoundCase{"tie_onto_smallest", -32768.5, -32768, -32768},
        RoundCase{"below_smallest", -32769, -32769, std::nullopt},
        RoundCase{"far_out", 40000, 40000, std::nullopt},
        RoundCase{"largest_double", std::numeric_limits<double>::max(),
                  std::numeric_limits<double>::max(), std::nullopt},
        RoundCase{"infinity", std::numeric_limits<double>::infinity(), std::nullopt, std::nullopt},
        RoundCase{"not_a_number", std::nan(""), std::nullopt, std::nullopt}),
    testing::RowName{});

struct TextCase {
    const char* name;
    double value;
    const char* text;
};

class NumberTextWrites : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumberTextWrites, PlainDecimal) { EXPECT_EQ(NumberText(GetParam().value), GetParam().text); }

// Rounding to 15 digits comes first, then trailing zeros go: 0.1 + 0.2 is 0.30000000000000004,
// which becomes 0.300000000000000 and so "0.3". In large values zeros fill the places past the
// fifteenth digit, so 123456789012345678 ends in 346000.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberTextWrites,
    ::testing::Values(TextCase{"whole", 800, "800"}, TextCase{"year", 2002, "2002"},
                      TextCase{"one_decimal", 5.7, "5.7"}, TextCase{"negative", -5.7, "-5.7"},
                      TextCase{"zero", 0, "0"}, TextCase{"minus_zero", -0.0, "0"},
                      TextCase{"below_one", 0.125, "0.125"}, TextCase{"small", 0.00001, "0.00001"},
                      TextCase{"tiny", 1.5e-7, "0.00000015"},
                      // At most 15 significant digits, so binary residue never shows.
                      TextCase{"sum_residue", 0.1 + 0.2, "0.3"},
                      TextCase{"third", 1.0 / 3, "0.333333333333333"},
                      TextCase{"two_thirds", 2.0 / 3, "0.666666666666667"},
                      TextCase{"rounds_up_to_one", 0.99999999999999989, "1"},
                      TextCase{"fifteen_digits", 123456789.012345, "123456789.012345"},
                      TextCase{"out_of_16_bits", 40000, "40000"},
                      // Large values without an exponent.
                      TextCase{"ten_to_fifteen", 1e15, "1000000000000000"},
                      TextCase{"ten_to_twenty", 1e20, "100000000000000000000"},
                      TextCase{"rounded_to_fifteen_digits", 123456789012345678.0,
                               "123456789012346000"}),
    testing::RowName{});

struct PatternCase {
    const char* name;
    double value;
    // The tables use two kinds: patterns with commas group by threes, and "#0" does not group. The
    // closing 0 stands for a digit that is written even when the value is zero.
    const char* pattern;
    const char* text;
};

class FormatByPatternWrites : public ::testing::TestWithParam<PatternCase> {};

TEST_P(FormatByPatternWrites, WholeNumber) {
    const PatternCase& row = GetParam();
    EXPECT_EQ(FormatByPattern(row.value, row.pattern), row.text);
}

// The number of places in a pattern is no limit: ten digits under "#,###,##0" come out whole, with
// a further comma. Values are rounded, not cut, so 5413859.9999999 gives 5,413,860, and -1e-9
// becomes 0 without a minus. The 1e20 row is past the range of a 64-bit integer, so formatting by
// way of one would break it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatByPatternWrites,
    ::testing::Values(
        PatternCase{"grouped_millions", 1234567, "#,###,##0", "1,234,567"},
        PatternCase{"negative_total", -1234, "###,###,##0", "-1,234"},
        PatternCase{"zero_count", 0, "#0", "0"}, PatternCase{"one_digit_count", 7, "#0", "7"},
        PatternCase{"more_digits_than_places", 1234567890, "#,###,##0", "1,234,567,890"},
        PatternCase{"eleven_digits", 12345678901, "###,###,##0", "12,345,678,901"},
        PatternCase{"three_digits", 999, "#,###,##0", "999"},
        PatternCase{"four_digits", 1000, "#,###,##0", "1,000"},
        PatternCase{"zero_amount", 0, "#,###,##0", "0"},
        PatternCase{"minus_zero", -0.0, "###,###,##0", "0"},
        // The sign never gets a group separator of its own.
        PatternCase{"negative_three_digits", -123, "###,###,##0", "-123"},
        PatternCase{"negative_six_digits", -474406, "#,###,##0", "-474,406"},
        PatternCase{"negative_millions", -1234567, "#,###,##0", "-1,234,567"},
        PatternCase{"negative_ten_digits", -1234567890, "###,###,##0", "-1,234,567,890"},
        PatternCase{"count_not_grouped", 1000, "#0", "1000"},
        PatternCase{"negative_count", -15, "#0", "-15"},
        PatternCase{"large_plain", 1e20, "#,###,##0", "100,000,000,000,000,000,000"},
        // Floating-point residue around a whole number does not cost a yen.
        PatternCase{"residue_below", 5413859.9999999, "###,###,##0", "5,413,860"},
        PatternCase{"residue_above", 5413860.0000001, "###,###,##0", "5,413,860"},
        PatternCase{"residue_around_zero", -1e-9, "###,###,##0", "0"}),
    testing::RowName{});

struct CountCase {
    const char* name;
    const char* text;
    // Counted in UTF-16 units, not in UTF-8 bytes: "８００" is nine bytes but counts 3.
    std::size_t count;
};

class CharacterCountOf : public ::testing::TestWithParam<CountCase> {};

TEST_P(CharacterCountOf, CountsAsTheWindowDoes) {
    EXPECT_EQ(CharacterCount(GetParam().text), GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterCountOf,
    ::testing::Values(CountCase{"empty", "", 0}, CountCase{"ascii", "5.7", 3},
                      CountCase{"full_width", "８００", 3}, CountCase{"kana", "ハルモア", 4},
                      CountCase{"mixed", "800万円", 5},
                      // Outside the basic plane a character is two UTF-16 units.
                      CountCase{"supplementary", "\U0002000B", 2},
                      CountCase{"supplementary_among", "a\U0002000Bb", 4}),
    testing::RowName{});

// The decimal mark and grouping are fixed, whatever the user's locale says.
TEST(NumberConversions, IgnoreTheLocale) {
    // A named object, so that it lives until the end of the test and spans every check below.
    testing::ScopedGermanLocale german;
    // Stops the test if the locale cannot be had; under the default locale the checks below would
    // pass without proving anything.
    ASSERT_TRUE(german.available()) << testing::ScopedGermanLocale::kMissing;
    EXPECT_EQ(LeadingNumber("5.7"), 5.7);
    // German writes its decimal mark as a comma, so a reader that followed the locale would give
    // 5.7 here. The comma must end the number instead.
    EXPECT_EQ(LeadingNumber("5,7"), 5);
    EXPECT_EQ(NumberText(5.7), "5.7");
    EXPECT_EQ(NumberText(1e20), "100000000000000000000");
    // German groups with points, so following the locale would give 1.234.567.
    EXPECT_EQ(FormatByPattern(1234567, "#,###,##0"), "1,234,567");
    EXPECT_EQ(FormatByPattern(-1234, "###,###,##0"), "-1,234");
    // A pattern without commas must stay ungrouped, even where the locale has a grouping of its
    // own.
    EXPECT_EQ(FormatByPattern(1234, "#0"), "1234");
}

}  // namespace
}  // namespace harumoa
