#pragma once
// Splits the input into lines in bounded pieces: a line longer than
// kMaxLineBytes is skipped to its end instead of being held, so that no line
// costs more memory than the limit.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "batch/byteio.h"

namespace harumoa {

class LineReader {
  public:
    enum class Got { kLine, kTooLong, kEnd, kFailed };

    // `beforeWait` runs whenever the next read would wait for input: the
    // moment to hand out what is done, since the other end may be waiting
    // for it before it writes more.
    explicit LineReader(ByteReader& in, std::function<void()> beforeWait = {});

    // The next line, without its line feed, in `line` (only for kLine; valid
    // until the next call). A last line without a line feed still counts;
    // kFailed leaves the errno in error().
    Got Next(std::string_view& line);
    int error() const { return error_; }

  private:
    static constexpr std::size_t kPiece = 64 * 1024;

    ReadResult Refill();

    ByteReader& in_;
    std::function<void()> beforeWait_;
    std::unique_ptr<char[]> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::string spanning_;  // a line that runs past the end of the buffer
    int error_ = 0;
};

}  // namespace harumoa
