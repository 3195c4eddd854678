#pragma once
// The print server's addresses, looked up so that a job can give the lookup
// up. A name service that drops queries keeps a lookup waiting as long as the
// resolver's settings say (10 s, 30 s or more), and nothing cuts a lookup
// short once it has begun. So it runs on a thread of its own, which the job
// waits for only until its deadline; a lookup given up ends in its own time
// and throws away what it found, and nothing waits for it, the program's end
// least of all.
//
// The lookup is libcups's own (httpAddrGetList), so a name, an address, a
// bracketed IPv6 address and a local socket's path mean what they mean to
// libcups; the connection is then made to those addresses under the server's
// name, which encryption checks the certificate against and the requests
// carry as their host.

#include <cups/cups.h>

#include <chrono>
#include <memory>

#include "platform/qt/printing.h"

namespace harumoa {

struct FreeAddresses {
    void operator()(http_addrlist_t* addresses) const;
};
using AddressList = std::unique_ptr<http_addrlist_t, FreeAddresses>;

struct ServerLookup {
    AddressList addresses;  // none when the server is not known by that name
    bool givenUp = false;   // no answer by the deadline, or it was abandoned
};

// The addresses of `server`, once libcups is loaded (cupslibrary.h). The
// wait wakes every `wake` to ask the deadline whether it was abandoned.
ServerLookup LookUpPrintServer(const PrintServer& server, const PrintDeadline& deadline,
                               std::chrono::milliseconds wake);

}  // namespace harumoa
