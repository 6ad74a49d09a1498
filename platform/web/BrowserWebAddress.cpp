#include "platform/core/Format.h"
#include "platform/services/WebAddress.h"

#include <algorithm>
#include <cctype>
#include <emscripten.h>
#include <string>

// The browser build's check of a web address, with the same answers as the desktop's: the
// desktop's address parser has no source to build for wasm, so the browser's own parser (the
// URL class, which node has too) reads the address. That parser forgives what a strict one
// refuses (spaces, backslashes, a missing "//"), so the address must first be made of the
// characters an address may hold and start with "http://" or "https://" itself.

namespace rd {
namespace {

// clang-format off
// 0: fine; 1: does not parse; 2: no host; 3: a user name or password before the host.
EM_JS(int, browserVerdict, (const char* address), {
    var url;
    try { url = new URL(UTF8ToString(address)); } catch (e) { return 1; }
    if (url.hostname.length === 0) return 2;
    if (url.username.length > 0 || url.password.length > 0) return 3;
    return 0;
});
// clang-format on

// The characters of an address (RFC 3986: unreserved, reserved and '%'); anything else, a
// space or a backslash among them, the desktop's parser refuses.
bool addressCharacter(unsigned char c) {
    static const std::string others = "-._~:/?#[]@!$&'()*+,;=%";
    return std::isalnum(c) || others.find(static_cast<char>(c)) != std::string::npos;
}

std::string lowercase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

} // namespace

std::optional<std::string> WebAddress::problemWith(std::string_view address) {
    if (address.empty()) return "the address is empty";
    const auto bad = std::find_if_not(address.begin(), address.end(),
                                      [](char c) { return addressCharacter(static_cast<unsigned char>(c)); });
    if (bad != address.end())
        return rd::format("the address does not parse (at character {})", bad - address.begin() + 1);
    const auto colon = address.find(':');
    const bool schemeFirst =
        colon != std::string_view::npos && colon > 0 && std::isalpha(static_cast<unsigned char>(address[0]));
    if (!schemeFirst) return "the address does not start with http:// or https://";
    const std::string_view scheme = address.substr(0, colon);
    const std::string lower = lowercase(scheme);
    if (lower != "http" && lower != "https")
        return rd::format("only http and https addresses are opened, not \"{}:\"", scheme);
    if (address.substr(colon + 1, 2) != "//") return "the address names no host";
    switch (browserVerdict(std::string(address).c_str())) {
    case 0:
        return std::nullopt;
    case 2:
        return "the address names no host";
    case 3:
        return "the address carries a user name before its host";
    default:
        return "the address does not parse";
    }
}

} // namespace rd
