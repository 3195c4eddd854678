#pragma once
// The help as the program calls it: the two ways in, and what came of a
// call, for the user to be told.

namespace harumoa {

// The two ways into the help, by the codes the classic help engine was always
// called with.
enum class HelpCommand : unsigned {
    kContents = 3,           // HELP_CONTENTS: the contents page
    kKeywordSearch = 0x105,  // HELP_PARTIALKEY: the keyword index and its search box
};

enum class HelpOutcome {
    kShown,
    kFileMissing,        // no readable help file of that name, or not a help file at all
    kNoTemporaryFolder,  // nowhere to write the engine's collection (see TemporaryFolders)
};

}  // namespace harumoa
