/*
 * Runs the game's executable through the shell and gathers its output and exit status for tests.
 * The two script runners prepare an emptied data folder, build the command line and hand it to
 * runRaildrive; the other functions list script files, name test cases and read the closing tally.
 */
#include "support/GameProcess.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sys/wait.h>

ScriptOutcome runRaildrive(const std::string& arguments) {
    ScriptOutcome run;
    const std::string command = std::string(RAILDRIVE_EXE) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    // The outcome keeps its default status of -1 here, with no output.
    if (!pipe) return run;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe))
        run.output += buffer;
    // pclose waits for the process to end and returns a wait status, which has to be unpacked: an
    // exit with 1 gives 1, an end by signal -1.
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

namespace {
std::filesystem::path freshDataDir(const std::string& prefix, const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / (prefix + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
} // namespace

ScriptOutcome runFixtureScript(const std::string& name, const std::string& script,
                               const std::string& options) {
    const auto dir = freshDataDir("raildrive-level-", name);
    const std::string file = (dir / "level.script").string();
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the game starts.
    std::ofstream(file) << script;
    return runRaildrive("--headless " + options + " --assets " + RAILDRIVE_TEST_FIXTURES + " --data-dir " +
                        dir.string() + " --script " + file);
}

ScriptOutcome runShippedScript(const std::string& name, const std::string& scriptFile,
                               const std::string& options) {
    const auto dir = freshDataDir("raildrive-shipped-", name);
    return runRaildrive("--headless " + options + " --assets " + RAILDRIVE_ASSETS_DIR + " --data-dir " +
                        dir.string() + " --script '" + scriptFile + "'");
}

std::vector<std::string> scriptFilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> files;
    std::error_code error;
    // With the error code, a missing folder gives an empty list and no exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".script")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

std::string scriptCaseName(const std::string& scriptFile) {
    std::string name = std::filesystem::path(scriptFile).stem().string();
    // GoogleTest accepts only letters, digits and underscores in case names. Files such as
    // a-b.script and a_b.script would end up with the same one.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

bool nothingFailed(const std::string& output) {
    // "3 passed, 10 failed" doesn't match, but "0 passed, 0 failed" does.
    static const std::regex tally(R"((^|\n)\d+ passed, 0 failed(\r?\n|$))");
    return std::regex_search(output, tally);
}
