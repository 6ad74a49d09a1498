#pragma once

#include "platform/core/Math.h"

#include <functional>
#include <string>

namespace rd {

class GameObject;

// The script runner's widget commands, done the way a player's finger and keyboard do them.
// `tap` presses the middle of a widget, lets one frame run, lifts, and lets another frame run,
// so that the click has happened when it returns; it reaches only a widget that shows, that
// nothing covers and that takes the pointer, and otherwise says which of these it is not.
// `press` and `release` are the two halves (the release lifts over the widget it names).
// `slide` sets a slider as a drag does and `type` replaces a field's text as typing does;
// neither needs the widget to be visible. Each answers "" when done, or why not.
class WidgetScriptActions {
public:
    static std::string tap(GameObject& target, const std::function<void()>& runFrame);
    static std::string press(GameObject& target);
    static std::string release(GameObject& target);
    static std::string slide(GameObject& target, float value);
    static std::string type(GameObject& target, const std::string& text);

    // Why the finger could not reach the middle of the target now, or "" when it can; the
    // point it would press goes to `middle`.
    static std::string reachProblem(GameObject& target, Vec2& middle);
};

} // namespace rd
