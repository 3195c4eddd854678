#pragma once
// The lines spread over threads: the calling thread reads the lines into
// chunks and writes the chunks' answers out in the order of the lines, while
// `jobs` worker threads answer the chunks, each on a window of its own. Lines
// are independent of one another, so the answers are those of one thread.
// At most a few chunks are in flight whatever the length of the input, and a
// chunk whose answers grow large hands them out as it goes, once the chunks
// before it are out.

#include "batch/batchrunner.h"
#include "batch/byteio.h"
#include "batch/lineanswerer.h"

namespace harumoa {

BatchResult RunOnThreads(ByteReader& in, ByteWriter& out, unsigned jobs,
                         const AnswererHooks& hooks);

}  // namespace harumoa
