#pragma once

#include <string_view>

namespace rd {
class GameObject;
} // namespace rd

// Which on-screen buttons call which operations: many operations have no caller in the code and
// work only through a button that the scene binds to them.
class BoundButtons {
public:
    // Whether a Button on `under` or below it has an onClick entry that calls `operation` on
    // `target`.
    static bool anyCalls(const rd::GameObject& under, const rd::GameObject& target,
                         std::string_view operation);
};
