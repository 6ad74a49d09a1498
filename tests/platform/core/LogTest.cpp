#include "platform/core/Log.h"

#include <gtest/gtest.h>

TEST(Log, CountsLinesContainingText) {
    rd::Log::setEcho(false);
    rd::Log::clearHistory();
    rd::Log::info("Level Complete Working");
    rd::Log::error("Async not loaded!");
    rd::Log::info("Level Complete Working again");
    EXPECT_EQ(rd::Log::countContaining("Level Complete"), 2u);
    EXPECT_EQ(rd::Log::countContaining("Async"), 1u);
    EXPECT_EQ(rd::Log::countContaining("absent"), 0u);
    rd::Log::setEcho(true);
}
