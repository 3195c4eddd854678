/*
 * Next searches one fixed buffer for line feeds, and Refill overwrites that buffer on each read.
 * The bytes from begin_ to end_ are still unread, so a read happens only once the two meet. A line
 * cut off by the buffer's end is gathered in spanning_ across refills.
 */
#include "batch/linereader.h"

#include <cstring>
#include <span>

#include "batch/batchlimits.h"

namespace harumoa {

LineReader::LineReader(ByteReader& in, std::function<void()> beforeWait)
    : in_(in), beforeWait_(std::move(beforeWait)), buffer_(new char[kPiece]) {}

ReadResult LineReader::Refill() {
    if (beforeWait_ && !in_.Ready()) beforeWait_();
    const ReadResult got = in_.Read(std::span(buffer_.get(), kPiece));
    begin_ = 0;
    // After a failed read the buffer counts as empty, so no stale bytes are taken for input.
    end_ = got.error == 0 ? got.size : 0;
    return got;
}

LineReader::Got LineReader::Next(std::string_view& line) {
    if (begin_ == end_) {
        const ReadResult got = Refill();
        if (got.error != 0) {
            error_ = got.error;
            return Got::kFailed;
        }
        if (got.size == 0) return Got::kEnd;
    }
    // Nearly every line lies within the buffer and is handed out where it is.
    const char* from = buffer_.get() + begin_;
    const auto* feed = static_cast<const char*>(std::memchr(from, '\n', end_ - begin_));
    if (feed) {
        const auto size = static_cast<std::size_t>(feed - from);
        // Moved before the length check, so that a refused line is skipped as well.
        begin_ += size + 1;
        if (size > kMaxLineBytes) return Got::kTooLong;
        line = std::string_view(from, size);
        return Got::kLine;
    }
    // With "ab" left and "c\n" read next, the line becomes "abc".
    spanning_.clear();
    bool tooLong = false;
    for (;;) {
        from = buffer_.get() + begin_;
        feed = static_cast<const char*>(std::memchr(from, '\n', end_ - begin_));
        const std::size_t size = feed ? static_cast<std::size_t>(feed - from) : end_ - begin_;
        // Checked before appending, so spanning_ never outgrows the limit.
        if (!tooLong && spanning_.size() + size > kMaxLineBytes) {
            tooLong = true;
            spanning_.clear();
        }
        if (!tooLong) spanning_.append(from, size);
        begin_ += size;
        if (feed) {
            ++begin_;
            break;
        }
        const ReadResult got = Refill();
        if (got.error != 0) {
            error_ = got.error;
            return Got::kFailed;
        }
        // Some bytes came before this end, so they count as a line.
        if (got.size == 0) break;
    }
    if (tooLong) return Got::kTooLong;
    line = spanning_;
    return Got::kLine;
}

}  // namespace harumoa
