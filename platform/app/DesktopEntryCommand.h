#pragma once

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
};

} // namespace rd
