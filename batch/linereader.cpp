/*
 * Next cuts lines out of one buffer and refills it only when begin_ has reached end_, so bytes
 * behind a line feed wait there for the next call.
 */
#include "batch/linereader.h"

#include <cstring>
#include <span>

#include "batch/batchlimits.h"

namespace harumoa {

LineReader::LineReader(ByteReader& in) : in_(in), buffer_(new char[kPiece]) {}

LineReader::Got LineReader::Next(std::string& line) {
    line.clear();
    bool started = false;
    bool tooLong = false;
    for (;;) {
        if (begin_ == end_) {
            const ReadResult got = in_.Read(std::span(buffer_.get(), kPiece));
            if (got.error != 0) {
                error_ = got.error;
                return Got::kFailed;
            }
            if (got.size == 0) {
                // Input that ends right after a line feed gives kEnd, not one more empty line.
                if (!started) return Got::kEnd;
                return tooLong ? Got::kTooLong : Got::kLine;
            }
            begin_ = 0;
            end_ = got.size;
        }
        started = true;
        const char* from = buffer_.get() + begin_;
        const auto* feed = static_cast<const char*>(std::memchr(from, '\n', end_ - begin_));
        const std::size_t size = feed ? static_cast<std::size_t>(feed - from) : end_ - begin_;
        // A line of exactly kMaxLineBytes is still kept. Past that, the flag stays set and later
        // pieces are only searched for the line feed.
        if (!tooLong && line.size() + size > kMaxLineBytes) {
            tooLong = true;
            line.clear();
        }
        if (!tooLong) line.append(from, size);
        begin_ += size;
        if (feed) {
            ++begin_;
            return tooLong ? Got::kTooLong : Got::kLine;
        }
    }
}

}  // namespace harumoa
