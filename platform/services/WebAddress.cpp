/*
 * Decides whether an address may be opened by parsing it with uriparser and testing its parts in
 * turn. ParsedUri owns the parse result, and its accessors return views into the caller's text, so
 * that text must outlive it. The first failed test supplies the reason.
 */
#include "platform/services/WebAddress.h"

#include "platform/core/Format.h"

#include <algorithm>
#include <cctype>
#include <uriparser/Uri.h>

namespace rd {
namespace {

// A part that the address lacks has null ends, which become an empty view.
std::string_view rangeText(const UriTextRangeA& range) {
    if (range.first == nullptr || range.afterLast == nullptr) return {};
    return {range.first, static_cast<std::size_t>(range.afterLast - range.first)};
}

std::string lowercase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Holds the parser's result and frees it on every way out.
class ParsedUri {
public:
    explicit ParsedUri(std::string_view text) {
        const char* errorPos = nullptr;
        parsed_ =
            uriParseSingleUriExA(&uri_, text.data(), text.data() + text.size(), &errorPos) == URI_SUCCESS;
        if (!parsed_ && errorPos != nullptr) errorOffset_ = static_cast<std::size_t>(errorPos - text.data());
    }
    // Frees only after a successful parse; on failure the parser releases its own partial result.
    ~ParsedUri() {
        if (parsed_) uriFreeUriMembersA(&uri_);
    }
    ParsedUri(const ParsedUri&) = delete;
    ParsedUri& operator=(const ParsedUri&) = delete;

    bool parsed() const { return parsed_; }
    std::size_t errorOffset() const { return errorOffset_; }
    std::string_view scheme() const { return rangeText(uri_.scheme); }
    std::string_view host() const { return rangeText(uri_.hostText); }
    std::string_view userInfo() const { return rangeText(uri_.userInfo); }

private:
    UriUriA uri_{};
    bool parsed_ = false;
    std::size_t errorOffset_ = 0;
};

} // namespace

std::optional<std::string> WebAddress::problemWith(std::string_view address) {
    if (address.empty()) return "the address is empty";
    const ParsedUri uri(address);
    if (!uri.parsed())
        return rd::format("the address does not parse (at character {})", uri.errorOffset() + 1);
    if (uri.scheme().empty()) return "the address does not start with http:// or https://";
    // Schemes ignore case, so "HTTPS" must pass as "https" does.
    const std::string scheme = lowercase(uri.scheme());
    if (scheme != "http" && scheme != "https")
        return rd::format("only http and https addresses are opened, not \"{}:\"", uri.scheme());
    if (uri.host().empty()) return "the address names no host";
    if (!uri.userInfo().empty()) return "the address carries a user name before its host";
    return std::nullopt;
}

} // namespace rd
