#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace rd {

// `raildrive desktop-entry`: puts the game in the desktop's application menu for this user —
// a .desktop file under $XDG_DATA_HOME/applications (default ~/.local/share) that starts this
// executable, and the game's icon under icons/hicolor/128x128/apps.
class DesktopEntryCommand {
public:
    static int run(const std::string& dataHome, std::ostream& out, std::ostream& err);
    static std::string defaultDataHome();
    // The value of the Exec key that starts `exe`, quoted and escaped as the format asks.
    static std::string execValue(const std::filesystem::path& exe);
};

} // namespace rd
