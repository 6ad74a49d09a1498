#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace rd {
namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    bool echo = true;
    std::vector<std::string> history;
};

LogState& state() {
    static LogState s;
    return s;
}

} // namespace

void Log::info(std::string_view line) {
    write(Level::Info, line);
}
void Log::error(std::string_view line) {
    write(Level::Error, line);
}

void Log::write(Level level, std::string_view line) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    const char* prefix = level == Level::Error ? "error: " : "";
    if (s.echo) std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    if (s.file.is_open()) {
        s.file << prefix << line << '\n';
        s.file.flush();
    }
    s.history.emplace_back(line);
}

void Log::attachFile(const std::filesystem::path& path) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.file.close();
    s.file.open(path, std::ios::app);
    if (!s.file.is_open())
        std::fprintf(stderr, "error: cannot open the log file %s\n", path.string().c_str());
}

void Log::detachFile() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.file.close();
}

void Log::setEcho(bool echo) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

std::size_t Log::countContaining(std::string_view text) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::size_t n = 0;
    for (const auto& l : s.history)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

std::vector<std::string> Log::lines() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.history;
}

void Log::clearHistory() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.history.clear();
}

} // namespace rd
