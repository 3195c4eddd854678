#pragma once
// Splits the input into lines in bounded pieces: a line longer than
// kMaxLineBytes is skipped to its end instead of being held, so that no line
// costs more memory than the limit.

#include <cstddef>
#include <memory>
#include <string>

#include "batch/byteio.h"

namespace harumoa {

class LineReader {
  public:
    enum class Got { kLine, kTooLong, kEnd, kFailed };

    explicit LineReader(ByteReader& in);

    // The next line, without its line feed, in `line` (only for kLine). A last
    // line without a line feed still counts; kFailed leaves the errno in
    // error().
    Got Next(std::string& line);
    int error() const { return error_; }

  private:
    static constexpr std::size_t kPiece = 64 * 1024;

    ByteReader& in_;
    std::unique_ptr<char[]> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    int error_ = 0;
};

}  // namespace harumoa
