#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rd {

// The game's diagnostic log. Every line goes to standard error and, once a file is attached,
// to the log file in the data folder. The lines of this run are also kept in memory so that
// the script runner and tests can ask how many lines contain a text.
class Log {
public:
    enum class Level { Info, Error };

    static void info(std::string_view line);
    static void error(std::string_view line);
    static void write(Level level, std::string_view line);

    // Attaches the log file (appending); a file that cannot be opened is reported once.
    static void attachFile(const std::filesystem::path& path);
    static void detachFile();
    // Standard error echo is on by default; tests that provoke errors on purpose switch it off.
    static void setEcho(bool echo);

    // Lines of this run (without the level prefix), oldest first.
    static std::size_t countContaining(std::string_view text);
    static std::vector<std::string> lines();
    static void clearHistory();
};

} // namespace rd
