/*
 * Copies text byte by byte, replacing control characters with visible escapes; a backslash already
 * present passes unchanged.
 */
#include "platform/core/OneLine.h"

#include "platform/core/Format.h"

namespace rd {

std::string oneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes would be negative and pass for control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n')
            line += "\\n";
        else if (c == '\r')
            line += "\\r";
        else if (c == '\t')
            line += "\\t";
        else if (byte < 0x20 || byte == 0x7f)
            line += format("\\x{:02x}", static_cast<unsigned>(byte));
        else
            line += c;
    }
    return line;
}

} // namespace rd
