/*
 * Repeats a step until a condition holds, or records a test failure once the ceiling has passed.
 * The condition is tested before the clock, so one that already holds succeeds without a step.
 */
#include "support/WaitFor.h"

#include <gtest/gtest.h>
#include <thread>

bool waitFor(const std::function<bool()>& done, const std::function<void()>& step, std::string_view what,
             std::chrono::milliseconds ceiling) {
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
        if (std::chrono::steady_clock::now() - start > ceiling) {
            ADD_FAILURE() << "gave up after " << std::chrono::duration<double>(ceiling).count()
                          << " s of wall time waiting for " << what;
            return false;
        }
        step();
    }
    return true;
}

void pauseBriefly() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
