/*
 * Creates the window on first use, then returns that same object.
 */
#include "deferredwindow.h"

namespace harumoa {

MainWindow& DeferredWindow::window() const {
    if (!window_) window_ = std::make_unique<MainWindow>();
    return *window_;
}

}  // namespace harumoa
