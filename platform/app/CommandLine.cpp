/*
 * Turns argv into a CommandLine by binding options straight to its fields, so an option left out
 * keeps the default the header gives it. The parser reports by throwing, and parse() turns each
 * exception into an exit code. A caller must therefore look at exitCode first, because a
 * CommandLine returned with it set may be only partly filled. The folder lookups run later, on
 * request, and consult the environment or the executable's place only when the matching option is
 * empty.
 */
#include "platform/app/CommandLine.h"

#include "platform/core/NumberText.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace rd {
namespace {

// An option's number read the way the script runner and the store read theirs.
CLI::Validator numberCheck(const NumberRule& rule) {
    // The check holds the rule by reference, so the rule must outlive the parser, as the constants
    // below do. An empty result tells the parser that the text is accepted.
    return CLI::Validator(
        [&rule](std::string& text) { return readNumber(text, rule).problem.value_or(std::string()); },
        rule.what);
}

const NumberRule kFramesPerSecond{1, 1000, false, "a number of frames per second from 1 to 1000"};
const NumberRule kRunSeconds{0.001, 1e9, false, "a number of seconds from 0.001 to 1000000000"};

} // namespace

CommandLine CommandLine::parse(int argc, const char* const* argv, std::optional<int>& exitCode) {
    CommandLine cl;
    CLI::App app{"RailDrive: drive a train along the line, against the clock.", "raildrive"};
    app.set_version_flag("--version", std::string("raildrive ") + RAILDRIVE_VERSION);
    app.fallthrough(); // options may stand before or after a subcommand
    app.add_option("--data-dir", cl.dataDir, "Folder of the store, the log and analytics");
    app.add_option("--assets", cl.assetsDir, "Another copy of the assets folder")
        ->check(CLI::ExistingDirectory);
    app.add_option("--scene", cl.scene, "Start at this scene instead of the first of the list");
    app.add_option("--seed", cl.seed, "Seed of the random numbers, for reproducible runs");
    app.add_flag("--headless", cl.headless, "No window and no audio device; the simulated clock");
    app.add_flag("--render", cl.render, "With --headless: draw frames offscreen (for screenshots)");
    app.add_flag("--fullscreen", cl.fullscreen, "Start in fullscreen");
    app.add_flag(
        "--stats", cl.stats,
        "At exit, print the frame time (median, 99th percentile, worst), draws, triangles and peak memory");
    std::string window;
    app.add_option("--window", window, "Window size WxH, for example 1280x720");
    app.add_option("--script", cl.script, "Drive the game with a script and end when it ends")
        ->check(CLI::ExistingFile);
    // The lower bound of 1 also protects the session, which divides 1.0 by this value to get the
    // simulated frame step.
    app.add_option("--fps", cl.fps, "Frames per second of the simulated clock")
        ->check(numberCheck(kFramesPerSecond));
    app.add_option("--max-seconds", cl.maxSeconds, "End the run cleanly after this many seconds")
        ->check(numberCheck(kRunSeconds));

    auto* validate = app.add_subcommand("validate", "Load every scene of the list and check it");
    auto* prefs = app.add_subcommand("prefs", "Print the store as JSON, or set one value");
    auto* set = prefs->add_subcommand("set", "Write one value: KEY int|float|string VALUE");
    set->add_option("key", cl.prefKey, "The key")->required();
    set->add_option("kind", cl.prefKind, "int, float or string")
        ->required()
        ->check(CLI::IsMember({"int", "float", "string"}));
    set->add_option("value", cl.prefValue, "The value")->required();
    auto* desktop = app.add_subcommand("desktop-entry", "Add the game to this user's application menu");
    // None or one of the top-level subcommands may be given; with none the command stays Play.
    app.require_subcommand(0, 1);

    try {
        // Requests for help or the version are exceptions derived from ParseError, so their
        // handlers must stand before the general one, which would report them as errors with
        // status 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        exitCode = app.exit(e);
        return cl;
    } catch (const CLI::CallForAllHelp& e) {
        exitCode = app.exit(e);
        return cl;
    } catch (const CLI::CallForVersion& e) {
        exitCode = app.exit(e);
        return cl;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "raildrive: %s (see raildrive --help)\n", e.what());
        exitCode = 2;
        return cl;
    }
    if (!window.empty()) {
        int w = 0, h = 0;
        char extra = 0;
        // The extra character catches trailing text: "1280x720" fills two values and passes,
        // "1280x720p" fills three and "1280" only one, so both are refused.
        if (std::sscanf(window.c_str(), "%dx%d%c", &w, &h, &extra) != 2 || w < 320 || h < 200 || w > 16384 ||
            h > 16384) {
            std::fprintf(stderr, "raildrive: --window: '%s' is not a size WxH of at least 320x200\n",
                         window.c_str());
            exitCode = 2;
            return cl;
        }
        cl.windowWidth = w;
        cl.windowHeight = h;
    }
    if (*validate) cl.command = Command::Validate;
    if (*desktop) cl.command = Command::DesktopEntry;
    // For "prefs set" both subcommands count as given, so the inner one decides between writing
    // and showing.
    if (*prefs) cl.command = *set ? Command::PrefsSet : Command::PrefsShow;
    return cl;
}

std::string CommandLine::resolvedDataDir() const {
    if (!dataDir.empty()) return dataDir;
    // A variable that is set but empty counts as unset. With HOME missing too, the path becomes
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/raildrive";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/raildrive";
}

std::string CommandLine::resolvedAssetsDir() const {
    if (!assetsDir.empty()) return assetsDir;
    // An installed copy sits beside the executable's prefix; a build uses its source tree.
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // An executable at /usr/bin/raildrive looks in /usr/share/raildrive/assets. That folder is
        // taken only if it holds "scenes"; otherwise the path fixed at build time is used.
        const auto installed = exe.parent_path().parent_path() / "share" / "raildrive" / "assets";
        if (std::filesystem::is_directory(installed / "scenes", ec)) return installed.string();
    }
    return RAILDRIVE_ASSETS_DIR;
}

} // namespace rd
