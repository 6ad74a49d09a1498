#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rd {

// The game's diagnostic log. Every line goes to standard error and, once a file is attached,
// to the log file in the data folder. A line written again and again in a row goes out once,
// followed by one line with the count when something else is written (or the file detached).
// The log file is rotated to "<name>.1" past kMaxFileBytes. The latest lines of this run are
// also kept in memory (kHistoryLines different lines in a row, each with its count) so that the
// script runner and tests can ask how many lines contain a text.
class Log {
public:
    enum class Level { Info, Error };
    static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;
    static constexpr std::size_t kHistoryLines = 4096;

    static void info(std::string_view line);
    static void error(std::string_view line);
    static void write(Level level, std::string_view line);

    // Attaches the log file (appending); a file that cannot be opened is reported once.
    static void attachFile(const std::filesystem::path& path);
    static void detachFile();
    // Standard error echo is on by default; tests that provoke errors on purpose switch it off.
    static void setEcho(bool echo);

    // The lines of this run kept in memory (without the level prefix), a repeated line once for
    // each time it was written: how many contain `text`, all of them oldest first, and none.
    static std::size_t countContaining(std::string_view text);
    static std::vector<std::string> lines();
    static void clearHistory();
};

} // namespace rd
