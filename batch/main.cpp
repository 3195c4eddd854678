// harumoa-batch: reads JSON Lines of runs on standard input and writes one
// JSON line of results for each (see README).
#include <iostream>

#include "batch/batchrunner.h"

int main() {
    std::ios::sync_with_stdio(false);
    harumoa::RunBatch(std::cin, std::cout);
    return 0;
}
