/*
 * Reads a whole text as a double and checks it against a rule's range, and narrows doubles to
 * floats. A refused text leaves the value at 0, so callers must look at the problem to tell it
 * from a real zero.
 */
#include "platform/core/NumberText.h"

#include "platform/core/Format.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace rd {

namespace numbers {
const NumberRule kInt32{-2147483648.0, 2147483647.0, true, "a 32-bit integer"};
const NumberRule kFloat32{-std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), false,
                          "a 32-bit float"};
const NumberRule kFrameCount{0, 2147483647.0, true, "a number of frames from 0 to 2147483647"};
const NumberRule kSeconds{0, 1e9, false, "a number of seconds from 0 to 1000000000"};
} // namespace numbers

NumberReading readNumber(std::string_view text, const NumberRule& rule) {
    NumberReading reading;
    const std::string copy(text); // strtod needs the terminating zero
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success.
    errno = 0;
    // strtod would skip leading space, so it is refused here; end then stays null and the check
    // below fails. Trailing text, as in "12x", leaves end short of the terminator.
    const double value = copy.empty() || std::isspace(static_cast<unsigned char>(copy.front()))
                             ? std::numeric_limits<double>::quiet_NaN()
                             : std::strtod(copy.c_str(), &end);
    const bool read = end == copy.c_str() + copy.size() && errno != ERANGE && std::isfinite(value);
    if (read && value >= rule.min && value <= rule.max && (!rule.whole || value == std::floor(value)))
        reading.value = value;
    else
        reading.problem = format("'{}' is not {}", text, rule.what);
    return reading;
}

std::optional<float> toFloat(double value) {
    // Converting a double beyond the float range is undefined, so it is refused before the cast.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(value);
}

} // namespace rd
