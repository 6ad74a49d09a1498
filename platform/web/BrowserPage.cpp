#include "platform/web/BrowserPage.h"

#include <emscripten.h>

namespace rd {
namespace {

// clang-format off
EM_JS(int, openTab, (const char* address), {
    // Checked once more by the browser's own parser: nothing but http and https leaves the game.
    try {
        var url = new URL(UTF8ToString(address));
        if (url.protocol !== "http:" && url.protocol !== "https:") return 0;
        // With noopener the browser hands no window back, so a pop-up blocker cannot be told.
        window.open(url.href, "_blank", "noopener,noreferrer");
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, pageWidth, (), {
    return window.innerWidth;
});

EM_JS(int, pageHeight, (), {
    return window.innerHeight;
});
// clang-format on

} // namespace

bool BrowserPage::openInNewTab(const std::string& address) {
    return openTab(address.c_str()) != 0;
}

int BrowserPage::widthInPixels() {
    return pageWidth();
}

int BrowserPage::heightInPixels() {
    return pageHeight();
}

} // namespace rd
