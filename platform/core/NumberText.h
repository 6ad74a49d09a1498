#pragma once

// Numbers typed by a person (on the command line, in a script, for the store) are read one way
// everywhere: the whole text is the number, it is finite, and it lies in the range that the
// reader asks for. The message for a refused number is the same wherever it was typed.
#include <optional>
#include <string>
#include <string_view>

namespace rd {

struct NumberRule {
    double min;
    double max;
    bool whole;
    const char* what; // "a 32-bit integer", "a number of frames", ...
};

// Ranges that more than one reader uses.
namespace numbers {
extern const NumberRule kInt32;
extern const NumberRule kFloat32;
extern const NumberRule kFrameCount;
extern const NumberRule kSeconds;
} // namespace numbers

// The number, or why the text is not one: "'nan' is not a 32-bit float".
struct NumberReading {
    double value = 0;
    std::optional<std::string> problem;
};
NumberReading readNumber(std::string_view text, const NumberRule& rule);

// A finite number that a 32-bit float holds, as JSON readers need for fields and lengths.
std::optional<float> toFloat(double value);

} // namespace rd
