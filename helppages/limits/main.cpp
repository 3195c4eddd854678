// Writes the most characters each text box takes, as the window limits
// typing, for the help's build-time check: the fields page must give each.
// One box a line, its name and its limit separated by a tab.
//   harumoa_typinglimits OUTPUT
#include <cstdio>
#include <fstream>

#include "calc/inputs.h"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: harumoa_typinglimits OUTPUT\n");
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    for (const harumoa::InputEntry& entry : harumoa::kInputs) {
        out << entry.box << '\t' << entry.typingLimit << '\n';
    }
    out.close();
    if (!out) {
        std::fprintf(stderr, "harumoa_typinglimits: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
