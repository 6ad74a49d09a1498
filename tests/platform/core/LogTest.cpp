/*
 * Checks the log's history in memory, the folding of repeated lines in its file, and the rotation
 * of that file by size. The log is static state shared by the whole test program, so each test
 * turns the echo off and clears the history first, then turns the echo on again. The file tests
 * detach the log before they read what it wrote.
 */
#include "platform/core/Log.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

// A match may be any part of a line, and lines logged as info and as error are counted alike.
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

namespace {

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Emptied first because a log file left by an earlier run would add to the text and the sizes
// compared below.
std::filesystem::path freshFolder(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace

TEST(Log, ALineThatRepeatsIsWrittenOnceWithItsCount) {
    const auto file = freshFolder("raildrive-log-repeats") / "raildrive.log";
    rd::Log::setEcho(false);
    rd::Log::clearHistory();
    rd::Log::attachFile(file);
    for (int i = 0; i < 3; ++i)
        rd::Log::error("engine sound: no clip");
    rd::Log::info("level built");
    rd::Log::info("level built");
    rd::Log::info("once");
    rd::Log::detachFile();
    rd::Log::setEcho(true);
    // Three equal lines become one line and a count of the 2 others; two equal lines give "1 more
    // time", in the singular. A different line ends each run.
    EXPECT_EQ(fileText(file), "error: engine sound: no clip\n"
                              "error: engine sound: no clip (repeated 2 more times)\n"
                              "level built\n"
                              "level built (repeated 1 more time)\n"
                              "once\n");
    EXPECT_EQ(rd::Log::countContaining("engine sound"), 3u) << "scripts count every line";
    // The history does not fold repeats: 3 + 2 + 1 lines make 6.
    EXPECT_EQ(rd::Log::lines().size(), 6u);
}

TEST(Log, TheFileIsRotatedPastItsCapAndTheHistoryKeepsTheLatestLines) {
    const auto dir = freshFolder("raildrive-log-rotation");
    const auto file = dir / "raildrive.log", older = dir / "raildrive.log.1";
    // The line end takes the file one byte past the cap, so attachFile already has to rotate it.
    std::ofstream(file) << std::string(rd::Log::kMaxFileBytes, 'x') << '\n';
    rd::Log::setEcho(false);
    rd::Log::clearHistory();
    rd::Log::attachFile(file);
    EXPECT_EQ(std::filesystem::file_size(older), rd::Log::kMaxFileBytes + 1)
        << "a full file is set aside at once";
    const std::string line(1000, 'y');
    // Three caps' worth of text forces further rotations after the one at attaching, and the added
    // kHistoryLines ensure that the history overflows as well.
    const std::size_t count = 3 * rd::Log::kMaxFileBytes / line.size() + rd::Log::kHistoryLines;
    for (std::size_t i = 0; i < count; ++i)
        rd::Log::info(line + std::to_string(i)); // distinct lines, so none collapses
    rd::Log::detachFile();
    rd::Log::setEcho(true);
    EXPECT_LT(std::filesystem::file_size(file), rd::Log::kMaxFileBytes);
    // The line that crosses the cap may still be in the older file. The 16 leaves room for its
    // number and line end: a four-digit number makes 1000 + 4 + 1 = 1005 bytes.
    EXPECT_LE(std::filesystem::file_size(older), rd::Log::kMaxFileBytes + line.size() + 16);
    EXPECT_EQ(fileText(older).find('x'), std::string::npos) << "the older file was replaced";
    const auto dirEntries = std::distance(std::filesystem::directory_iterator(dir), {});
    EXPECT_EQ(dirEntries, 2) << "one older file, never more";
    const auto lines = rd::Log::lines();
    ASSERT_EQ(lines.size(), rd::Log::kHistoryLines);
    // Lines are numbered from 0, so the oldest one kept has the number count - kHistoryLines.
    EXPECT_EQ(lines.front(), line + std::to_string(count - rd::Log::kHistoryLines));
    EXPECT_EQ(lines.back(), line + std::to_string(count - 1));
}
