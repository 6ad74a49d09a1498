#pragma once

#include "platform/window/Window.h"

#include <string>

// The one offscreen window (and GL context) of a benchmark run, 1280x720, opened on first use
// and shared by every benchmark that draws: only one window may be open at a time.
struct BenchWindow {
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    // The window, or null with the reason in error().
    static rd::Window* get();
    static const std::string& error();
};
