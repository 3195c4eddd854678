#include "platform/qt/printserverlookup.h"

#include <QByteArray>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/qt/cupslibrary.h"

namespace harumoa {
namespace {

// Shared by the job and the thread that looks up, whichever ends last.
struct Lookup {
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    bool givenUp = false;  // the job no longer waits: what is found is thrown away
    http_addrlist_t* addresses = nullptr;
};

}  // namespace

void FreeAddresses::operator()(http_addrlist_t* addresses) const {
    Cups()->httpAddrFreeList(addresses);
}

ServerLookup LookUpPrintServer(const PrintServer& server, const PrintDeadline& deadline,
                               std::chrono::milliseconds wake) {
    const auto lookup = std::make_shared<Lookup>();
    try {
        std::thread([lookup, host = server.host, port = QByteArray::number(server.port)] {
            http_addrlist_t* const found =
                Cups()->httpAddrGetList(host.constData(), AF_UNSPEC, port.constData());
            const std::lock_guard lock(lookup->mutex);
            if (lookup->givenUp) {
                if (found != nullptr) Cups()->httpAddrFreeList(found);
                return;
            }
            lookup->addresses = found;
            lookup->done = true;
            lookup->answered.notify_one();
        }).detach();
    } catch (const std::system_error&) {
        // No thread to look up on: as good as no answer.
        return {AddressList(), true};
    }

    std::unique_lock lock(lookup->mutex);
    while (!lookup->done && !deadline.passed()) {
        lookup->answered.wait_until(lock,
                                    std::min(deadline.at, std::chrono::steady_clock::now() + wake));
    }
    if (!lookup->done) {
        lookup->givenUp = true;
        return {AddressList(), true};
    }
    return {AddressList(lookup->addresses), false};
}

}  // namespace harumoa
