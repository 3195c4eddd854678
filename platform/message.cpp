/*
 * Passes each message to the one presenter the process holds, or to standard error while that is
 * empty. SetMessagePresenter swaps the old presenter out, so a caller can put it back later.
 */
#include "platform/message.h"

#include <cstdio>

namespace harumoa {
namespace {

MessagePresenter& Presenter() {
    static MessagePresenter presenter;
    return presenter;
}

}  // namespace

void ShowMessage(std::string_view text, int icon, std::string_view title) {
    const Message message{std::string(text), icon, std::string(title)};
    if (const auto& presenter = Presenter()) {
        presenter(message);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", message.title.c_str(), message.text.c_str());
}

MessagePresenter SetMessagePresenter(MessagePresenter presenter) {
    std::swap(Presenter(), presenter);
    return presenter;
}

}  // namespace harumoa
