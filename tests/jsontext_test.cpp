// The runner writes its answers' strings itself; they must be the bytes the
// JSON library's dump (error handler "replace", UTF-8 kept) has always given.
// Judged against the library on every string of up to two bytes, on longer
// strings of the bytes where UTF-8 decoding turns, and on random text.

#include "batch/jsontext.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

namespace harumoa {
namespace {

std::string LibraryDump(const std::string& text) {
    return nlohmann::ordered_json(text).dump(-1, ' ', false,
                                             nlohmann::ordered_json::error_handler_t::replace);
}

std::string Written(const std::string& text) {
    std::string out = "prefix";
    AppendJsonString(out, text);
    EXPECT_EQ(out.substr(0, 6), "prefix") << "appends, never replaces";
    return out.substr(6);
}

std::string Hex(const std::string& text) {
    std::string hex;
    for (const unsigned char c : text) {
        hex += "0123456789ABCDEF"[c >> 4];
        hex += "0123456789ABCDEF"[c & 0xF];
        hex += ' ';
    }
    return hex;
}

TEST(JsonString, KnownEscapes) {
    struct Row {
        std::string text, json;
    };
    const std::vector<Row> rows = {
        {"800", R"("800")"},
        {"a\"b\\c", R"("a\"b\\c")"},
        {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {std::string("\0\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
        {"\x7f", "\"\x7f\""},
        {"繰り上げ返済～ｸﾘｱ(&C)", "\"繰り上げ返済～ｸﾘｱ(&C)\""},
        {"\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
        // A broken sequence is one U+FFFD; the byte that broke it starts afresh.
        {"\xFF", "\"\xEF\xBF\xBD\""},
        {"\xE0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xE3\x81x", "\"\xEF\xBF\xBDx\""},
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"a\xF4\x90", "\"a\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Hex(row.text));
        EXPECT_EQ(Written(row.text), row.json);
        EXPECT_EQ(LibraryDump(row.text), row.json) << "the rows hold what the library does";
    }
}

TEST(JsonString, EveryStringOfUpToTwoBytesAsTheLibrary) {
    for (int a = 0; a < 256; ++a) {
        const std::string one(1, static_cast<char>(a));
        ASSERT_EQ(Written(one), LibraryDump(one)) << Hex(one);
        for (int b = 0; b < 256; ++b) {
            const std::string two = one + static_cast<char>(b);
            ASSERT_EQ(Written(two), LibraryDump(two)) << Hex(two);
        }
    }
}

TEST(JsonString, LongerStringsAsTheLibrary) {
    // Every lead byte class, the edges of the second-byte ranges, continuation
    // bytes, and plain and escaped ASCII.
    const std::vector<unsigned char> bytes = {
        0x00, 0x0A, 0x1F, '"',  '\\', 'a',  0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1,
        0xC2, 0xDF, 0xE0, 0xE1, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xFF};
    std::string text(4, '\0');
    for (const unsigned char a : bytes) {
        for (const unsigned char b : bytes) {
            for (const unsigned char c : bytes) {
                for (const unsigned char d : bytes) {
                    text = {static_cast<char>(a), static_cast<char>(b), static_cast<char>(c),
                            static_cast<char>(d)};
                    ASSERT_EQ(Written(text), LibraryDump(text)) << Hex(text);
                    ASSERT_EQ(Written(text.substr(1)), LibraryDump(text.substr(1))) << Hex(text);
                }
            }
        }
    }

    // Long random text, mostly Japanese and ASCII with broken bytes among it,
    // across the library's 512-byte output buffer.
    std::mt19937 random(19);
    const std::vector<std::string> pieces = {"円", "ﾛｰﾝ",  "5.7",  "\"",   "\\",
                                             "\n", "\x01", "\xE3", "\x81", "\xF0\x9F\x98\x80",
                                             " ",  "abc"};
    for (int round = 0; round < 2000; ++round) {
        std::string mixed;
        const int count = std::uniform_int_distribution(0, 400)(random);
        for (int i = 0; i < count; ++i) {
            mixed +=
                pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
        }
        ASSERT_EQ(Written(mixed), LibraryDump(mixed)) << Hex(mixed);
    }
}

TEST(JsonInteger, AsTheLibrary) {
    for (const long long value : {0LL, 7LL, -1LL, 32767LL, -32768LL, 1234567890123LL}) {
        std::string out;
        AppendJsonInteger(out, value);
        EXPECT_EQ(out, nlohmann::ordered_json(value).dump());
    }
}

}  // namespace
}  // namespace harumoa
