/*
 * Loads libcups once and hands out a table of its functions. The header's list drives both the
 * table and the lookup, so a name added there is declared and resolved together.
 */
#include "platform/qt/cupslibrary.h"

#include <dlfcn.h>

#include <optional>

namespace harumoa {
namespace {

std::optional<CupsLibrary> Load() {
    // Never unloaded: its threads and callbacks may outlive any one job.
    void* handle = ::dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return std::nullopt;
    CupsLibrary library;
    bool complete = true;
#define HARUMOA_CUPS_RESOLVE(name)                                                   \
    library.name = reinterpret_cast<decltype(library.name)>(::dlsym(handle, #name)); \
    complete = complete && library.name != nullptr;
    HARUMOA_CUPS_FUNCTIONS(HARUMOA_CUPS_RESOLVE)
#undef HARUMOA_CUPS_RESOLVE
    if (!complete) return std::nullopt;
    return library;
}

}  // namespace

const CupsLibrary* Cups() {
    // A failed load is kept too, so later calls do not try again.
    static const std::optional<CupsLibrary> library = Load();
    return library ? &*library : nullptr;
}

}  // namespace harumoa
