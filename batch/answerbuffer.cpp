/*
 * Gathers answers in the inherited `text`, which callers may also append to directly, and passes
 * them to the writer in order, keeping the first error for good.
 */
#include "batch/answerbuffer.h"

namespace harumoa {

AnswerBuffer::AnswerBuffer(ByteWriter& out) : out_(out) { text.reserve(2 * kFlushBytes); }

bool AnswerBuffer::Put(std::string_view piece) {
    if (text.size() + piece.size() < kFlushBytes) {
        text += piece;
        return error_ == 0;
    }
    if (!Flush()) return false;
    if (piece.size() < kFlushBytes) {
        text += piece;
        return true;
    }
    error_ = out_.Write(piece);
    return error_ == 0;
}

bool AnswerBuffer::Flush() {
    if (error_ == 0 && !text.empty()) error_ = out_.Write(text);
    // Emptied after a failure too, so that text which can no longer go out does not pile up.
    text.clear();
    return error_ == 0;
}

}  // namespace harumoa
