/*
 * Puts the contract-year range into a check's message; a message without the placeholders comes
 * back exactly as it stands in the table.
 */
#include "calc/checks.h"

namespace harumoa {

std::string CheckMessage(Check check, int currentYear) {
    std::string message(EntryOf(check).message);
    const auto fill = [&](std::string_view placeholder, int year) {
        const std::size_t at = message.find(placeholder);
        if (at != std::string::npos) message.replace(at, placeholder.size(), std::to_string(year));
    };
    fill("{Y-50}", currentYear - 50);
    fill("{Y}", currentYear);
    return message;
}

}  // namespace harumoa
