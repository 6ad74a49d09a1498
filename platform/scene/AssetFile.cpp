/*
 * Checks a file name against a root folder, loads text under a size cap and finds where JSON text
 * goes wrong. No state is kept between calls: a path that passes the first check can be handed to
 * the reading step, and the text read can go to the JSON checks. A refused file is told by an
 * empty or false result with the reason in words. The JSON diagnosis makes two passes, a bracket
 * count and then the library's event parser.
 */
#include "platform/scene/AssetFile.h"

#include "platform/core/Format.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace rd {
namespace {

// "line:column" of a byte of the text, both counted from 1.
std::string placeOf(std::string_view text, std::size_t byte) {
    // Counts bytes, not characters, so a two-byte letter moves the column by two. In "{", newline,
    // space, "x", byte 3 is at 2:2.
    int line = 1, column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return format("{}:{}", line, column);
}

// Listens to a parse for its first error only. The library's own tree builder throws a number
// too large for a double without its place; here every error comes with one.
class JsonErrorPlace : public nlohmann::json_sax<nlohmann::json> {
public:
    // Counted from 0, as placeOf() takes it; it means something only after a parse has failed.
    std::size_t byte = 0;
    std::string reason = "malformed JSON";

    // Returning true lets the parse go on. The values are dropped, so parse_error() alone leaves a
    // result.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // A syntax error knows the byte it stopped at; other errors stop just past their token.
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) override {
        const auto* syntax = dynamic_cast<const nlohmann::json::parse_error*>(&error);
        // The library counts a syntax error's byte from 1, hence the step back. For other errors
        // the token's length is taken off: position 12 with a token of 5 bytes gives 7. Both
        // guards keep the unsigned subtraction from wrapping.
        byte =
            syntax ? (syntax->byte > 0 ? syntax->byte - 1 : 0) : position - std::min(position, token.size());
        reason = error.what();
        // The library's message starts with its own exception name and place: keep the reason.
        if (const auto colon = reason.rfind(": "); syntax && colon != std::string::npos)
            reason.erase(0, colon + 2);
        else if (const auto close = reason.find("] "); close != std::string::npos)
            reason.erase(0, close + 2);
        // Returning false ends the parse, so a later error cannot overwrite this one.
        return false;
    }
};

} // namespace
namespace fs = std::filesystem;

std::optional<fs::path> AssetFile::inside(const fs::path& root, const fs::path& folder, std::string_view name,
                                          std::string& problem) {
    const fs::path relative(name);
    // A NUL byte would cut the name short once it reaches the operating system.
    if (name.empty() || name.find('\0') != std::string_view::npos) {
        problem = "a file name is a text that is not empty";
        return std::nullopt;
    }
    if (relative.is_absolute()) {
        problem = format("'{}' is not a relative file name", name);
        return std::nullopt;
    }
    std::error_code error;
    // weakly_canonical accepts a path whose tail does not exist, so a missing file can pass here
    // and is reported by readText().
    const fs::path base = fs::weakly_canonical(root, error);
    // Skipped after a failure, since a second call that succeeds would clear the error.
    const fs::path resolved = error ? fs::path() : fs::weakly_canonical(folder / relative, error);
    // Compares whole path components, not characters: with the root /a/assets, /a/assets2/x
    // differs at the second name and is refused, while /a/assets/x uses up the root and passes.
    const auto [end, unused] = std::mismatch(base.begin(), base.end(), resolved.begin(), resolved.end());
    if (error || base.empty() || end != base.end()) {
        problem = format("'{}' lies outside the assets folder", name);
        return std::nullopt;
    }
    return resolved;
}

bool AssetFile::readText(const fs::path& file, std::string& text, std::string& problem) {
    std::error_code error;
    const auto status = fs::status(file, error);
    if (error || !fs::exists(status)) {
        problem = "cannot be read: there is no such file";
        return false;
    }
    // The status follows links, so a link to a regular file passes; a folder or a pipe does not.
    if (!fs::is_regular_file(status)) {
        problem = "cannot be read: it is not a regular file";
        return false;
    }
    const auto size = fs::file_size(file, error);
    // Exactly kMaxBytes still passes.
    if (error || size > kMaxBytes) {
        problem = format("is larger than {} MB", kMaxBytes / (1024 * 1024));
        return false;
    }
    // Binary mode leaves line ends untranslated, so the text holds the file's own bytes.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "cannot be read";
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (text.size() > kMaxBytes) { // it grew while being read
        problem = format("is larger than {} MB", kMaxBytes / (1024 * 1024));
        return false;
    }
    return true;
}

// A flat scan without recursion, so deep nesting costs it no stack. Brackets inside texts are not
// counted.
std::optional<std::size_t> AssetFile::tooDeep(std::string_view json) {
    int depth = 0;
    bool inText = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inText) {
            // The byte after a backslash is skipped, so that an escaped quote does not end the
            // text.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            // 64 open brackets pass; the offset returned is that of the 65th.
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

std::optional<std::string> AssetFile::jsonProblem(std::string_view json) {
    // Depth comes first, so a text that is both too deep and malformed is reported for its depth.
    if (const auto deep = tooDeep(json))
        return format("{}: malformed JSON: nested more than {} levels deep", placeOf(json, *deep),
                      kMaxJsonDepth);
    JsonErrorPlace error;
    if (nlohmann::json::sax_parse(json, &error)) return std::nullopt;
    return format("{}: malformed JSON: {}", placeOf(json, error.byte), error.reason);
}

} // namespace rd
