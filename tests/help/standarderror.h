#pragma once
// What this process writes on standard error while a capture is alive, kept
// in memory: a test may have taken every temporary folder away.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace harumoa::testing {

class StandardErrorCapture {
  public:
    StandardErrorCapture()
        : file_(::memfd_create("standard-error", MFD_CLOEXEC)), saved_(::dup(STDERR_FILENO)) {
        std::fflush(stderr);
        if (file_ >= 0) ::dup2(file_, STDERR_FILENO);
    }
    ~StandardErrorCapture() {
        restore();
        if (file_ >= 0) ::close(file_);
    }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    // What was written so far; the capture ends with it.
    std::string text() {
        restore();
        std::string text;
        char buffer[4096];
        for (off_t at = 0;;) {
            const ssize_t got = ::pread(file_, buffer, sizeof buffer, at);
            if (got <= 0) break;
            text.append(buffer, static_cast<std::size_t>(got));
            at += got;
        }
        return text;
    }

  private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }

    int file_;
    int saved_;
};

}  // namespace harumoa::testing
