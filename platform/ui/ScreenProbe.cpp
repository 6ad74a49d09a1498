/*
 * Answers a text question with text: one that starts with the place prefix goes to the canvas
 * layout, any other to the script runner's evaluation. Both paths report failure through the same
 * helper, so a caller has a single prefix to look for.
 */
#include "platform/ui/ScreenProbe.h"

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/script/ScriptRunner.h"
#include "platform/ui/CanvasLayout.h"

namespace rd {
namespace {

constexpr std::string_view kPlace = "place:";

std::string failure(const std::string& reason) {
    return "error: " + reason;
}

std::string place(const std::string& target) {
    std::string error;
    const auto found = ScriptRunner::resolve(target, error);
    if (!found) return failure(error);
    // A target can resolve and still name no object, so this test has to come before the object is
    // dereferenced below.
    if (!found->object) return failure(format("'{}' is not an object on the screen", target));
    const auto placed = CanvasLayout::locate(*found->object, Screen::width(), Screen::height());
    if (!placed) return failure(format("'{}' lies on no canvas", target));
    const Rect& r = placed->pixels;
    return format("{} {} {} {}", r.x, r.y, r.width, r.height);
}

} // namespace

std::string ScreenProbe::answer(const std::string& question) {
    if (question.starts_with(kPlace)) return place(question.substr(kPlace.size()));
    std::string error;
    const auto value = ScriptRunner::evaluate(question, error);
    if (!value) return failure(error);
    return value->toString();
}

} // namespace rd
