// The strict JSON reading that the batch fuzzer judges the runner by: it must
// tell valid lines from invalid ones where a lenient reader would not.
#include "strictjson.h"

#include <gtest/gtest.h>

#include <string>

#include "testsupport.h"

namespace harumoa::testing {
namespace {

// Each row pairs a text with the verdict StrictJson::Valid must return for it, and the
// parameterized test below runs once per row under the row's own name.
struct JsonCase {
    // Becomes part of the test's name through RowName, so it must be unique and hold only letters,
    // digits and underscores.
    std::string name;
    // A std::string carries its own length, so a NUL inside the text reaches the reader.
    std::string text;
    bool valid;
};

class StrictJsonReading : public ::testing::TestWithParam<JsonCase> {};

TEST_P(StrictJsonReading, TellsValidFromInvalid) {
    EXPECT_EQ(StrictJson::Valid(GetParam().text), GetParam().valid) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StrictJsonReading,
    ::testing::Values(
        JsonCase{"object", R"({"txtDebt":"800","cboSimType":1})", true},
        JsonCase{"array_of_runs", R"( [{}, {"today":"2002-08-30"}] )", true},
        JsonCase{"numbers", "[0,-0,1.5,-2e-400,1E+400,12345678901234567890]", true},
        JsonCase{"escapes_and_a_pair", R"(["\"\\\/\b\f\n\r\t\u00e9\ud83d\ude00"])", true},
        JsonCase{"utf8", "[\"借入額 \xF0\x9F\x98\x80\"]", true},
        JsonCase{"byte_order_mark", "\xEF\xBB\xBF{}", true},
        JsonCase{"carriage_return_after", "{}\r", true},
        JsonCase{"nul_after_the_value", std::string("{}\0", 3), false},
        JsonCase{"nul_in_a_string", std::string("[\"a\0\"]", 6), false},
        JsonCase{"nul_before", std::string("\0{}", 3), false}, JsonCase{"empty", "", false},
        JsonCase{"trailing_garbage", "{} x", false}, JsonCase{"two_values", "{} {}", false},
        JsonCase{"trailing_comma", "[1,]", false}, JsonCase{"leading_zero", "[01]", false},
        JsonCase{"bare_point", "[1.]", false}, JsonCase{"plus_sign", "[+1]", false},
        JsonCase{"lone_high_surrogate", R"(["\ud800"])", false},
        JsonCase{"lone_low_surrogate", R"(["\udc00"])", false},
        JsonCase{"tab_in_a_string", "[\"a\tb\"]", false},
        JsonCase{"invalid_utf8", "[\"\xFF\"]", false},
        JsonCase{"overlong_utf8", "[\"\xC0\xAF\"]", false},
        JsonCase{"encoded_surrogate", "[\"\xED\xA0\x80\"]", false},
        JsonCase{"single_quotes", "['a']", false}, JsonCase{"unclosed", R"({"a":1)", false},
        JsonCase{"too_deep_to_judge",
                 std::string(StrictJson::kMaxDepth + 1, '[') +
                     std::string(StrictJson::kMaxDepth + 1, ']'),
                 false}),
    RowName{});

}  // namespace
}  // namespace harumoa::testing
