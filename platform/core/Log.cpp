/*
 * Sends each new log line to standard error and to an attached file, and keeps it in a bounded
 * history. All of this lives in one process-wide state: the public functions lock its mutex, while
 * the state's own helpers take no lock and count on the caller holding it. A line that differs
 * from the newest entry first settles the pending repeat count, then is written out, then joins
 * the history; an equal one only raises counters.
 */
#include "platform/core/Log.h"

#include "platform/core/Format.h"

#include <cstdio>
#include <deque>
#include <fstream>
#include <mutex>

namespace rd {
namespace {

// One line of the history, with how many times in a row it was written.
struct Entry {
    Log::Level level;
    std::string text;
    std::size_t count = 1;
};

struct LogState {
    std::mutex mutex;
    std::filesystem::path path;
    std::ofstream file;
    std::uintmax_t fileBytes = 0;
    bool echo = true;
    std::deque<Entry> history;  // oldest first, at most Log::kHistoryLines entries
    std::size_t unreported = 0; // repeats of the newest entry not yet written out

    // A run of repeats still open at exit would otherwise lose its count.
    ~LogState() { reportRepeats(); }

    // A line that repeats is written once; when the run of repeats ends, one more line says how
    // many times it came again.
    void reportRepeats() {
        // A count above zero implies a non-empty history, because clearHistory settles the count
        // before it empties the list. A line written three times appears once, then once more with
        // "(repeated 2 more times)".
        if (unreported == 0) return;
        const Entry& last = history.back();
        output(last.level,
               format("{} (repeated {} more time{})", last.text, unreported, unreported == 1 ? "" : "s"));
        unreported = 0;
    }

    void output(Log::Level level, std::string_view line) {
        const char* prefix = level == Log::Level::Error ? "error: " : "";
        if (echo) std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
        if (!file.is_open()) return;
        file << prefix << line << '\n';
        // Flushed line by line, so that a crash of the process does not take buffered lines with
        // it.
        file.flush();
        fileBytes += std::char_traits<char>::length(prefix) + line.size() + 1;
        if (fileBytes >= Log::kMaxFileBytes) rotate();
    }

    // The full file becomes "<name>.1" (replacing the one before) and a fresh one starts.
    void rotate() {
        file.close();
        std::error_code ignored;
        std::filesystem::path older = path;
        older += ".1";
        // If the rename fails, open() goes on appending to the same full file, and the next line
        // written tries the rotation again.
        std::filesystem::rename(path, older, ignored);
        open();
    }

    void open() {
        file.open(path, std::ios::app);
        std::error_code error;
        fileBytes = file.is_open() ? std::filesystem::file_size(path, error) : 0;
        if (error) fileBytes = 0;
        // Printed directly: Log::error would lock the mutex that the caller already holds.
        if (!file.is_open())
            std::fprintf(stderr, "error: cannot open the log file %s\n", path.string().c_str());
    }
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
    // Only the newest entry is compared, so the lines A, B, A make three entries.
    if (!s.history.empty() && s.history.back().level == level && s.history.back().text == line) {
        ++s.history.back().count;
        ++s.unreported;
        return;
    }
    // Must come before the push below, since the summary takes its text from the newest entry.
    s.reportRepeats();
    s.output(level, line);
    s.history.push_back({level, std::string(line)});
    if (s.history.size() > kHistoryLines) s.history.pop_front();
}

void Log::attachFile(const std::filesystem::path& path) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.reportRepeats();
    s.file.close();
    s.path = path;
    std::error_code error;
    // For a missing file file_size returns the largest value and sets the error, so the size alone
    // would ask for a rotation; the error is read after the call has set it.
    if (std::filesystem::file_size(path, error) >= kMaxFileBytes && !error)
        s.rotate();
    else
        s.open();
}

void Log::detachFile() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.reportRepeats();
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
    for (const auto& entry : s.history)
        if (entry.text.find(text) != std::string::npos) n += entry.count;
    return n;
}

std::vector<std::string> Log::lines() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> all;
    for (const auto& entry : s.history)
        all.insert(all.end(), entry.count, entry.text);
    return all;
}

void Log::clearHistory() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.reportRepeats();
    s.history.clear();
}

} // namespace rd
