#pragma once

#include <string>
#include <string_view>

namespace rd {

// The text as one line: line breaks, tabs and other control characters become escapes ("\n",
// "\t", "\x1b"), so that a name read from a file cannot break a problem line in two or forge a
// line of the log.
std::string oneLine(std::string_view text);

} // namespace rd
