#include "platform/app/DesktopEntryCommand.h"

#include "platform/window/AppIcon.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace rd {

std::string DesktopEntryCommand::defaultDataHome() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share";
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
    fs::create_directories(apps, ec);
    fs::create_directories(icons, ec);
    std::string error;
    if (!writeAppIcon(icons / "raildrive.png", 4, &error)) {
        err << "raildrive: desktop-entry: " << error << std::endl;
        return 1;
    }
    const fs::path entry = apps / "raildrive.desktop";
    std::ofstream file(entry);
    // The executable's path is quoted as the desktop entry format asks, so spaces stay in it.
    file << "[Desktop Entry]\nType=Application\nName=RailDrive\nGenericName=Train driving game\n"
         << "Comment=Drive a train along the line, against the clock\n"
         << "Exec=\"" << exe.string() << "\"\nIcon=raildrive\nTerminal=false\nCategories=Game;Simulation;\n"
         << "Keywords=train;railway;driving;\n";
    if (!file) {
        err << "raildrive: desktop-entry: cannot write " << entry.string() << std::endl;
        return 1;
    }
    out << "raildrive: added to the application menu (" << entry.string() << ")" << std::endl;
    return 0;
}

} // namespace rd
