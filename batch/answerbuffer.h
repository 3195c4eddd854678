#pragma once
// The answers on their way to the output: held until a large piece is
// together or the runner is about to wait for input, then written out at
// once. After a failed write it writes nothing more.

#include <cstddef>
#include <string_view>

#include "batch/answersink.h"
#include "batch/byteio.h"

namespace harumoa {

class AnswerBuffer final : public AnswerSink {
  public:
    static constexpr std::size_t kFlushBytes = 64 * 1024;

    explicit AnswerBuffer(ByteWriter& out);

    // Writes out what is held once it is a large piece.
    bool Spill() override { return text.size() < kFlushBytes || Flush(); }
    // Takes `piece`, and writes out what is held once it is a large piece;
    // a large piece goes out as it is, without a copy.
    bool Put(std::string_view piece);
    // Writes out whatever is held.
    bool Flush();
    // The errno of the write that failed, or 0.
    int error() const { return error_; }

  private:
    ByteWriter& out_;
    int error_ = 0;
};

}  // namespace harumoa
