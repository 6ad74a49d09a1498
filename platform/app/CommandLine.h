#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rd {

// What the player or a test asked for on the command line.
struct CommandLine {
    enum class Command { Play, Validate, PrefsShow, PrefsSet, DesktopEntry };
    Command command = Command::Play;
    std::string dataDir;   // empty: $XDG_DATA_HOME/raildrive (or ~/.local/share/raildrive)
    std::string assetsDir; // empty: the assets the build was made from
    std::string scene;
    std::optional<std::uint64_t> seed;
    bool headless = false;
    bool render = false;
    bool fullscreen = false;
    bool stats = false; // print what the frames cost at exit
    int windowWidth = 1280;
    int windowHeight = 720;
    std::string script;
    double fps = 60;
    std::optional<double> maxSeconds;
    std::string prefKey, prefKind, prefValue;

    // Parses argv. On --help or --version it prints and sets `exitCode` to 0; on a bad
    // argument it prints one line to standard error and sets `exitCode` to 2.
    static CommandLine parse(int argc, const char* const* argv, std::optional<int>& exitCode);

    std::string resolvedDataDir() const;
    std::string resolvedAssetsDir() const;
};

} // namespace rd
