#pragma once
// The program's one way to tell the user something: a modal box with an OK
// button. Who draws the box is replaceable, so the calculation runs the same
// under the real window, the batch runner and the tests.

#include <functional>
#include <string>
#include <string_view>

#include "platform/scopedoverride.h"

namespace harumoa {

enum MessageIcon : int {
    kIconExclamation = 48,
    kIconInformation = 64,
};

struct Message {
    std::string text;
    int icon = 0;
    std::string title;
};

// Returns when the user has closed the box.
void ShowMessage(std::string_view text, int icon, std::string_view title);

// Shows every later message through `presenter` and returns the previous one.
// Without a presenter, messages go to standard error.
using MessagePresenter = std::function<void(const Message&)>;
MessagePresenter SetMessagePresenter(MessagePresenter presenter);

// Puts a presenter in place for as long as it lives.
using ScopedMessagePresenter = ScopedOverride<MessagePresenter, SetMessagePresenter>;

}  // namespace harumoa
