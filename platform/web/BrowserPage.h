#pragma once

#include <string>

namespace rd {

// What the game asks of the page around it.
class BrowserPage {
public:
    // Opens an address that has passed the game's checks (http or https only) in a new tab,
    // without giving that tab a hold on this one. False when the browser refused (a pop-up
    // blocker).
    static bool openInNewTab(const std::string& address);
    // The page's size in CSS pixels, which the window (the canvas) takes at start.
    static int widthInPixels();
    static int heightInPixels();
};

} // namespace rd
