#pragma once
// A strict reading of one JSON text (RFC 8259), apart from the JSON library
// the batch runner uses, to judge the runner by: every byte of the text is
// read, a NUL or any other control character outside the grammar makes it
// invalid, strings must be well-formed UTF-8 with escapes that pair their
// surrogates. A leading byte order mark is allowed, as the runner allows it.
// Nesting beyond kMaxDepth is not judged and counts as invalid: the runner
// refuses far shallower lines.

#include <cstddef>
#include <string_view>

namespace harumoa::testing {

class StrictJson {
  public:
    static constexpr int kMaxDepth = 64;

    static bool Valid(std::string_view text) {
        if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
        StrictJson reader(text);
        reader.Blanks();
        if (!reader.Value(0)) return false;
        reader.Blanks();
        return reader.at_ == text.size();
    }

  private:
    explicit StrictJson(std::string_view text) : text_(text) {}

    bool More() const { return at_ < text_.size(); }
    unsigned char Peek() const { return static_cast<unsigned char>(text_[at_]); }
    bool Take(char c) {
        if (!More() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    bool Word(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }
    void Blanks() {
        while (More() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) {
            ++at_;
        }
    }
    bool Digit() const { return More() && Peek() >= '0' && Peek() <= '9'; }
    bool Digits() {
        if (!Digit()) return false;
        while (Digit()) ++at_;
        return true;
    }

    bool Value(int depth) {
        if (!More()) return false;
        switch (Peek()) {
            case '{':
                return Object(depth + 1);
            case '[':
                return Array(depth + 1);
            case '"':
                return String();
            case 't':
                return Word("true");
            case 'f':
                return Word("false");
            case 'n':
                return Word("null");
            default:
                return Number();
        }
    }

    bool Object(int depth) {
        if (depth > kMaxDepth) return false;
        ++at_;
        Blanks();
        if (Take('}')) return true;
        do {
            Blanks();
            if (!More() || Peek() != '"' || !String()) return false;
            Blanks();
            if (!Take(':')) return false;
            Blanks();
            if (!Value(depth)) return false;
            Blanks();
        } while (Take(','));
        return Take('}');
    }

    bool Array(int depth) {
        if (depth > kMaxDepth) return false;
        ++at_;
        Blanks();
        if (Take(']')) return true;
        do {
            Blanks();
            if (!Value(depth)) return false;
            Blanks();
        } while (Take(','));
        return Take(']');
    }

    bool Number() {
        Take('-');
        if (Take('0')) {
            // no leading zeros
        } else if (!Digits()) {
            return false;
        }
        if (Take('.') && !Digits()) return false;
        if (More() && (Peek() == 'e' || Peek() == 'E')) {
            ++at_;
            if (!Take('+')) Take('-');
            if (!Digits()) return false;
        }
        return true;
    }

    // Four hex digits of a \u escape.
    bool Hex(unsigned& unit) {
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            if (!More()) return false;
            const unsigned char c = Peek();
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) return false;
            unit = unit * 16 + static_cast<unsigned>(digit);
            ++at_;
        }
        return true;
    }

    bool Escape() {
        if (!More()) return false;
        const unsigned char c = Peek();
        ++at_;
        if (c == '"' || c == '\\' || c == '/' || c == 'b' || c == 'f' || c == 'n' || c == 'r' ||
            c == 't') {
            return true;
        }
        if (c != 'u') return false;
        unsigned unit = 0;
        if (!Hex(unit)) return false;
        if (unit >= 0xDC00 && unit <= 0xDFFF) return false;  // a low half alone
        if (unit < 0xD800 || unit > 0xDBFF) return true;
        unsigned low = 0;
        return Take('\\') && Take('u') && Hex(low) && low >= 0xDC00 && low <= 0xDFFF;
    }

    // One UTF-8 sequence of a character above U+007F: no overlong form, no
    // surrogate, nothing past U+10FFFF.
    bool Utf8() {
        const unsigned char lead = Peek();
        int length = 0;
        unsigned code = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        ++at_;
        for (int i = 1; i < length; ++i) {
            if (!More() || (Peek() & 0xC0) != 0x80) return false;
            code = code << 6 | (Peek() & 0x3F);
            ++at_;
        }
        if (length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) return false;
        if (length == 4 && (code < 0x10000 || code > 0x10FFFF)) return false;
        return true;
    }

    bool String() {
        ++at_;
        while (More()) {
            const unsigned char c = Peek();
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                ++at_;
                if (!Escape()) return false;
            } else if (c < 0x80) {
                ++at_;
            } else if (!Utf8()) {
                return false;
            }
        }
        return false;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace harumoa::testing
