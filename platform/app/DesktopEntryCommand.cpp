/*
 * Installs an icon and a menu entry for the running executable under a given data folder. run()
 * finds the executable's real path, writes the icon, then writes the entry whose Exec line comes
 * from execValue(). Each failed step prints one line to the error stream and returns 1, so the
 * success line appears only after both files are written.
 */
#include "platform/app/DesktopEntryCommand.h"

#include "platform/core/AtomicFile.h"
#include "platform/render/AppIcon.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace rd {

std::string DesktopEntryCommand::defaultDataHome() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share";
}

// The executable as the one argument of an Exec key: in double quotes, with '"', '`', '$' and '\\'
// escaped by a backslash and '%' doubled (the quoting rule of the desktop entry format), and then
// the backslashes, and any line break or tab, escaped again as every string value of the format is.
std::string DesktopEntryCommand::execValue(const std::filesystem::path& exe) {
    // The two passes must keep this order, because the second also doubles the backslashes added
    // by the first. A '$' in the path becomes \$ after the first pass and \\$ after the second,
    // while '%' becomes %% and stays so.
    std::string quoted = "\"";
    for (const char c : exe.string()) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c == '%' ? std::string("%%") : std::string(1, c);
    }
    quoted += '"';
    std::string value;
    for (const char c : quoted) {
        switch (c) {
        case '\\':
            value += "\\\\";
            break;
        case '\n':
            value += "\\n";
            break;
        case '\t':
            value += "\\t";
            break;
        case '\r':
            value += "\\r";
            break;
        default:
            value += c;
        }
    }
    return value;
}

int DesktopEntryCommand::run(const std::string& dataHome, std::ostream& out, std::ostream& err) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        err << "raildrive: desktop-entry: cannot tell where the game is installed: " << ec.message()
            << std::endl;
        return 1;
    }
    const fs::path apps = fs::path(dataHome) / "applications";
    const fs::path icons = fs::path(dataHome) / "icons" / "hicolor" / "128x128" / "apps";
    // Errors from making the folders are not reported here; the writes below report their own.
    fs::create_directories(apps, ec);
    fs::create_directories(icons, ec);
    std::string error;
    // The icon goes first, so a failure here leaves the menu entry untouched.
    if (!writeAppIcon(icons / "raildrive.png", 4, &error)) {
        err << "raildrive: desktop-entry: " << error << std::endl;
        return 1;
    }
    const fs::path entry = apps / "raildrive.desktop";
    const std::string text =
        "[Desktop Entry]\nType=Application\nName=RailDrive\nGenericName=Train driving game\n"
        "Comment=Drive a train along the line, against the clock\n"
        "Exec=" +
        execValue(exe) +
        "\nIcon=raildrive\nTerminal=false\nCategories=Game;Simulation;\n"
        "Keywords=train;railway;driving;\n";
    if (!writeFileAtomically(entry, text, error)) {
        err << "raildrive: desktop-entry: " << error << std::endl;
        return 1;
    }
    out << "raildrive: added to the application menu (" << entry.string() << ")" << std::endl;
    return 0;
}

} // namespace rd
