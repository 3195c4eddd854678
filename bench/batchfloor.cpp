// The I/O floor of harumoa-batch: reads standard input to its end in pieces
// of 64 KiB and writes as many bytes as ANSWERS holds, in pieces of 64 KiB
// kept in step with the reading, computing nothing; so bench/batch.sh can
// set the runner's time beside what its input and output alone take. The
// bytes written are the first 64 KiB of ANSWERS over and over.
//   batch_floor ANSWERS < input > output
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/tooloptions.h"

namespace {

constexpr std::size_t kPiece = 64 * 1024;

bool WriteAll(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t put = ::write(STDOUT_FILENO, data, size);
        if (put <= 0) return false;
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (const auto status = harumoa::AnswerToolOptions(argc, argv, "batch_floor",
                                                       "batch_floor ANSWERS < input > output")) {
        return *status;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: batch_floor ANSWERS < input > output\n");
        return 2;
    }
    const int answers = ::open(argv[1], O_RDONLY);
    struct stat answersStat {};
    struct stat inputStat {};
    if (answers < 0 || ::fstat(answers, &answersStat) != 0 ||
        ::fstat(STDIN_FILENO, &inputStat) != 0) {
        std::perror("batch_floor");
        return 1;
    }
    std::vector<char> block(kPiece);
    const ssize_t got = ::read(answers, block.data(), block.size());
    if (got <= 0) {
        std::fprintf(stderr, "batch_floor: %s is empty\n", argv[1]);
        return 1;
    }
    block.resize(static_cast<std::size_t>(got));
    const auto total = static_cast<double>(answersStat.st_size);
    const double perInputByte = inputStat.st_size > 0 ? total / inputStat.st_size : 0;

    std::vector<char> input(kPiece);
    double owed = 0;
    std::size_t written = 0;
    for (;;) {
        const ssize_t read = ::read(STDIN_FILENO, input.data(), input.size());
        if (read < 0) return 1;
        owed = read == 0 ? total : owed + static_cast<double>(read) * perInputByte;
        while (written + block.size() <= owed || (read == 0 && written < total)) {
            const std::size_t size =
                std::min<std::size_t>(block.size(), answersStat.st_size - written);
            if (!WriteAll(block.data(), size)) return 2;
            written += size;
        }
        if (read == 0) return 0;
    }
}
