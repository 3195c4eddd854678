#pragma once
// The batch runner's input and output in memory, for the tests and the
// fuzzer: input handed out in pieces as a pipe would, output kept whole.

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "batch/byteio.h"

namespace harumoa::testing {

// Hands out `data` at most `piece` bytes at a time: as a file would, or as a
// pipe would that a caller fills one piece at a time, so that each read
// would wait for it.
class MemoryReader final : public ByteReader {
  public:
    enum class Arrival { kAtOnce, kPieceByPiece };

    explicit MemoryReader(std::string_view data, std::size_t piece = 4096,
                          Arrival arrival = Arrival::kAtOnce)
        : data_(data), piece_(piece == 0 ? 1 : piece), arrival_(arrival) {}
    bool Ready() override { return arrival_ == Arrival::kAtOnce || data_.empty(); }
    ReadResult Read(std::span<char> buffer) override {
        const std::size_t size = std::min({buffer.size(), piece_, data_.size()});
        if (size > 0) std::memcpy(buffer.data(), data_.data(), size);
        data_.remove_prefix(size);
        return {size, 0};
    }

  private:
    std::string_view data_;
    std::size_t piece_;
    Arrival arrival_;
};

class StringWriter final : public ByteWriter {
  public:
    int Write(std::string_view bytes) override {
        text += bytes;
        return 0;
    }
    std::string text;
};

}  // namespace harumoa::testing
