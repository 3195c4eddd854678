#pragma once
// The bytes harumoa-batch reads and writes, each failure with its errno so
// that the program can name it (iostreams keep it to themselves). The program
// uses the file descriptors; the tests and the fuzzer use memory
// (tests/memoryio.h).

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace harumoa {

struct ReadResult {
    std::size_t size = 0;  // 0 with error 0: the end of the input
    int error = 0;
};

class ByteReader {
  public:
    virtual ~ByteReader() = default;
    // Whether Read would come back at once (with bytes, the end or a
    // failure) rather than wait for the other end to write.
    virtual bool Ready() = 0;
    // Waits for input when there is none yet.
    virtual ReadResult Read(std::span<char> buffer) = 0;
};

class ByteWriter {
  public:
    virtual ~ByteWriter() = default;
    // All of `bytes`, or the errno of the failure.
    virtual int Write(std::string_view bytes) = 0;
};

// A descriptor left non-blocking by whoever passed it (a parent may share the
// pipe's open file) is waited on with poll(2) where a blocking one would
// block, so that it behaves as a blocking one.
class FdReader final : public ByteReader {
  public:
    explicit FdReader(int fd) : fd_(fd) {}
    bool Ready() override;
    ReadResult Read(std::span<char> buffer) override;

  private:
    int fd_;
};

class FdWriter final : public ByteWriter {
  public:
    explicit FdWriter(int fd) : fd_(fd) {}
    int Write(std::string_view bytes) override;

  private:
    int fd_;
};

}  // namespace harumoa
