#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rd {

// The game opens web pages (store pages, policy pages) in the desktop's browser. Only addresses
// that parse cleanly as http or https with a host are let through, so that text from a settings
// file or a scene can never open a local file, run script or pass an option to the launcher.
class WebAddress {
public:
    // Why the address may not be opened, or nothing when it may.
    static std::optional<std::string> problemWith(std::string_view address);
};

} // namespace rd
