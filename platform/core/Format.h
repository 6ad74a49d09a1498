#pragma once

// Text formatting for game and platform code alike, so that the game never includes the
// formatting library itself.
#include <fmt/format.h>

namespace rd {
using fmt::format;
}
