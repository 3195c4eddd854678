#pragma once
// libcups, loaded when the program first prints rather than when it starts:
// with it come GnuTLS, Kerberos and Avahi, a fair share of the program's
// start-up time and memory, which a run that never prints does not need.
// The library is the system's, found by its soname in the system's folders.

#include <cups/cups.h>

namespace harumoa {

// The functions printing uses, by their libcups names.
// clang-format off
#define HARUMOA_CUPS_FUNCTIONS(X) \
    X(cupsCancelDestJob) \
    X(cupsCopyDestInfo) \
    X(cupsCreateDestJob) \
    X(cupsEncryption) \
    X(cupsFindDestDefault) \
    X(cupsFinishDestDocument) \
    X(cupsFreeDestInfo) \
    X(cupsFreeDests) \
    X(cupsGetDestMediaByName) \
    X(cupsGetNamedDest) \
    X(cupsGetOption) \
    X(cupsServer) \
    X(cupsSetPasswordCB2) \
    X(cupsSetServer) \
    X(cupsStartDestDocument) \
    X(cupsWriteRequestData) \
    X(httpAddrFreeList) \
    X(httpAddrGetList) \
    X(httpClose) \
    X(httpConnect2) \
    X(httpEncryption) \
    X(httpSetTimeout) \
    X(ippGetString) \
    X(ippPort) \
    X(ippSetPort)
// clang-format on

struct CupsLibrary {
#define HARUMOA_CUPS_MEMBER(name) decltype(&::name) name = nullptr;
    HARUMOA_CUPS_FUNCTIONS(HARUMOA_CUPS_MEMBER)
#undef HARUMOA_CUPS_MEMBER
};

// The library with every function above, loaded on the first call (from any
// thread); nothing when it is not installed or lacks one of them.
const CupsLibrary* Cups();

}  // namespace harumoa
