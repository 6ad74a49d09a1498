/*
 * Opens the shared offscreen window on first use and keeps either it or the reason it failed.
 */
#include "BenchWindow.h"

#include <memory>

namespace {

struct Opened {
    std::unique_ptr<rd::Window> window;
    std::string error;
};

Opened& opened() {
    // Initialised once, so a failed open is remembered too and is not tried again.
    static Opened once = [] {
        rd::WindowConfig config;
        config.width = BenchWindow::kWidth;
        config.height = BenchWindow::kHeight;
        config.offscreen = true;
        auto result = rd::Window::open(config);
        return Opened{std::move(result.window), result.error};
    }();
    return once;
}

} // namespace

rd::Window* BenchWindow::get() {
    return opened().window.get();
}

const std::string& BenchWindow::error() {
    return opened().error;
}
