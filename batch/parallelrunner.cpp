#include "batch/parallelrunner.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "batch/answerbuffer.h"
#include "batch/batchlimits.h"
#include "batch/linereader.h"
#include "batch/outcome.h"

namespace harumoa {
namespace {

// A chunk is closed at about this much input, or this many lines: enough
// work that handing it over costs little, little enough that the threads
// share the input evenly and a caller's lines are not held back long.
constexpr std::size_t kChunkBytes = 32 * 1024;
constexpr std::size_t kChunkLines = 256;
// Chunks in flight for each worker: room for the others to go on while the
// system has put aside the worker of the first chunk, which the writing
// waits for.
constexpr std::size_t kChunksPerJob = 8;
// A chunk's answers are handed out beyond this, so that none is held whole.
constexpr std::size_t kSpillBytes = 256 * 1024;

class Chunks;

// Some lines and their answers. Each on cache lines of its own: the answer
// text's length changes with every piece its worker appends, and a worker
// next door would otherwise pay for it.
struct alignas(64) Chunk final : public AnswerSink {
    struct Line {
        std::size_t offset = 0;
        std::size_t size = 0;
        bool tooLong = false;
    };
    enum class State { kFree, kFilling, kFilled, kAnswering, kAnswered };

    bool Spill() override;
    std::string_view LineText(const Line& line) const {
        return std::string_view(bytes).substr(line.offset, line.size);
    }

    Chunks* chunks = nullptr;
    std::string bytes;
    std::vector<Line> lines;
    State state = State::kFree;
    bool handing = false;  // its answerer waits for the answers so far to be taken
};

// The ring of chunks in flight and the threads' meeting point. Chunks are
// numbered in the order of the input: `filled_` are complete, `taken_` of
// them are being or were answered, `written_` are out.
class Chunks {
  public:
    Chunks(unsigned jobs, ByteWriter& out) : ring_(kChunksPerJob * jobs), answers_(out) {
        for (Chunk& chunk : ring_) chunk.chunks = this;
    }

    // The calling thread's side.

    // The chunk being filled, made room for when the ring is full; null once
    // a write failed, when no more lines are needed.
    Chunk* Filling();
    void Add(std::string_view line, bool tooLong);
    // Hands the chunk being filled to the workers.
    void Close();
    // Closes the chunk being filled and writes out every answer.
    void WriteAll();
    int error() const { return answers_.error(); }
    // Ends the workers once they are through with what they took; a chunk
    // that waits to hand out its answers waits no more.
    void Stop();

    // The workers' side: the next chunk to answer, or null once finished.
    Chunk* Take();
    void Answered(Chunk& chunk);
    // Waits until the chunk is the first not yet written out and the
    // calling thread has taken its answers so far; false once nothing more
    // can be written.
    bool HandOut(Chunk& chunk);
    // A write failed or the calling thread stopped: no more answers are needed.
    bool failed() const { return failed_; }

  private:
    Chunk& At(std::size_t number) { return ring_[number % ring_.size()]; }
    // Writes out the first chunk not yet out, or what it has handed out.
    void WriteFirst();
    void Write(std::string& text);

    std::vector<Chunk> ring_;
    std::mutex mutex_;
    std::condition_variable chunkFilled_;    // or the workers are to end
    std::condition_variable chunkAnswered_;  // or it hands out answers
    std::condition_variable handedTaken_;    // or no more answers are needed
    std::size_t filled_ = 0;
    std::size_t taken_ = 0;
    std::size_t written_ = 0;
    bool filling_ = false;
    bool stopped_ = false;
    std::atomic<bool> failed_ = false;
    AnswerBuffer answers_;  // the calling thread's alone
    std::string handed_;    // what a chunk handed out, being written
};

bool Chunk::Spill() {
    return text.size() < kSpillBytes ? !chunks->failed() : chunks->HandOut(*this);
}

Chunk* Chunks::Filling() {
    if (!filling_) {
        // After a failed write the first chunk may be one no worker will take.
        while (filled_ - written_ == ring_.size()) {
            if (failed_) return nullptr;
            WriteFirst();
        }
        if (failed_) return nullptr;
        Chunk& chunk = At(filled_);
        chunk.bytes.clear();
        chunk.lines.clear();
        chunk.text.clear();
        chunk.state = Chunk::State::kFilling;
        filling_ = true;
    }
    return &At(filled_);
}

void Chunks::Add(std::string_view line, bool tooLong) {
    Chunk* const chunk = Filling();
    if (!chunk) return;
    chunk->lines.push_back({chunk->bytes.size(), line.size(), tooLong});
    chunk->bytes += line;
    if (chunk->bytes.size() >= kChunkBytes || chunk->lines.size() >= kChunkLines) Close();
}

void Chunks::Close() {
    if (!filling_) return;
    filling_ = false;
    const std::lock_guard lock(mutex_);
    At(filled_).state = Chunk::State::kFilled;
    ++filled_;
    chunkFilled_.notify_one();
}

void Chunks::WriteAll() {
    Close();
    while (written_ < filled_ && !failed_) WriteFirst();
    answers_.Flush();
}

void Chunks::Stop() {
    const std::lock_guard lock(mutex_);
    stopped_ = true;
    failed_ = true;
    chunkFilled_.notify_all();
    handedTaken_.notify_all();
}

void Chunks::Write(std::string& text) {
    if (!answers_.Put(text)) {
        const std::lock_guard lock(mutex_);
        failed_ = true;
        chunkFilled_.notify_all();
        handedTaken_.notify_all();
    }
    text.clear();
}

void Chunks::WriteFirst() {
    Chunk& chunk = At(written_);
    std::unique_lock lock(mutex_);
    chunkAnswered_.wait(lock,
                        [&] { return chunk.state == Chunk::State::kAnswered || chunk.handing; });
    if (chunk.handing) {
        handed_.swap(chunk.text);
        chunk.handing = false;
        handedTaken_.notify_all();
        lock.unlock();
        Write(handed_);
        return;
    }
    lock.unlock();
    Write(chunk.text);
    lock.lock();
    chunk.state = Chunk::State::kFree;
    ++written_;
}

Chunk* Chunks::Take() {
    std::unique_lock lock(mutex_);
    chunkFilled_.wait(lock, [&] { return taken_ < filled_ || stopped_ || failed_; });
    if (taken_ == filled_ || failed_) return nullptr;
    Chunk& chunk = At(taken_++);
    chunk.state = Chunk::State::kAnswering;
    return &chunk;
}

void Chunks::Answered(Chunk& chunk) {
    const std::lock_guard lock(mutex_);
    chunk.state = Chunk::State::kAnswered;
    chunkAnswered_.notify_one();
}

bool Chunks::HandOut(Chunk& chunk) {
    std::unique_lock lock(mutex_);
    if (failed_) return false;
    chunk.handing = true;
    chunkAnswered_.notify_one();
    handedTaken_.wait(lock, [&] { return !chunk.handing || failed_; });
    chunk.handing = false;
    return !failed_;
}

void AnswerChunks(Chunks& chunks, const AnswererHooks& hooks) {
    LineAnswerer answerer(hooks);
    while (Chunk* chunk = chunks.Take()) {
        for (const Chunk::Line& line : chunk->lines) {
            if (chunks.failed()) break;
            if (line.tooLong) {
                AppendError(chunk->text, LineTooLongError());
            } else {
                answerer.Answer(chunk->LineText(line), *chunk);
            }
            chunk->text += '\n';
            if (!chunk->Spill()) break;
        }
        chunks.Answered(*chunk);
    }
}

}  // namespace

BatchResult RunOnThreads(ByteReader& in, ByteWriter& out, unsigned jobs,
                         const AnswererHooks& hooks) {
    Chunks chunks(jobs, out);
    std::vector<std::jthread> workers;
    try {
        for (unsigned i = 0; i < jobs; ++i) {
            workers.emplace_back([&chunks, &hooks] { AnswerChunks(chunks, hooks); });
        }
    } catch (const std::system_error&) {
        // Fewer threads than asked for still answer every line; with none,
        // the caller answers them on its own.
        if (workers.empty()) throw;
    }
    // However this ends, the workers end with it.
    const struct Stopper {
        Chunks& chunks;
        ~Stopper() { chunks.Stop(); }
    } stopper{chunks};

    LineReader lines(in, [&chunks] { chunks.WriteAll(); });
    std::string_view line;
    for (;;) {
        const LineReader::Got got = lines.Next(line);
        if (chunks.error() != 0) return {BatchEnd::kOutputFailed, chunks.error()};
        switch (got) {
            case LineReader::Got::kEnd:
            case LineReader::Got::kFailed:
                chunks.WriteAll();
                if (chunks.error() != 0) return {BatchEnd::kOutputFailed, chunks.error()};
                if (got == LineReader::Got::kFailed) return {BatchEnd::kInputFailed, lines.error()};
                return {BatchEnd::kAllAnswered, 0};
            case LineReader::Got::kTooLong:
                chunks.Add({}, true);
                break;
            case LineReader::Got::kLine:
                chunks.Add(line, false);
                break;
        }
    }
}

}  // namespace harumoa
