#pragma once
// What happens when the main window is loaded.

#include <functional>
#include <string_view>

#include "window/model/form.h"

namespace harumoa {

inline constexpr std::string_view kHelpFileName = "harumoa.hlp";
// Where start-up puts the window's top left corner, in twips from the screen's.
inline constexpr int kWindowLeftTwips = 300;
inline constexpr int kWindowTopTwips = 300;
inline constexpr std::string_view kPatternLowerInstalments = "毎回の返済額を軽減！";
inline constexpr std::string_view kPatternShortenTerm = "残り返済期間を短縮！";

// Runs once, before the window is first shown: the version box (returns when
// the user has closed it), the window's place, the pattern list, today's year
// and month, the caption, the prepayment box's colours and the help file.
// The version box needs no window, so `window` is asked for the main window
// only once the box is closed: a front end may make it then, or have made it
// while the box was up.
void FormLoad(const std::function<Form&()>& window);

// The one step of start-up that reads the date: today's year and month put
// into the prepayment boxes. A front end that starts many windows may copy
// one that was started once and do this step again for the day at hand.
void ShowTodayAsPrepaymentDate(FormAccess& window);

// Start-up on a window that exists already.
inline void FormLoad(Form& window) {
    FormLoad([&window]() -> Form& { return window; });
}

}  // namespace harumoa
