/*
 * Builds the Wait values that a coroutine hands over with co_await, and makes Routine the sole
 * owner of its coroutine frame, whether it is moved, resumed or destroyed.
 */
#include "platform/core/Routine.h"

namespace rd {

Wait nextFrame() {
    return {Wait::Kind::Frame, 0, {}};
}
Wait waitSeconds(double gameSeconds) {
    return {Wait::Kind::GameSeconds, gameSeconds, {}};
}
Wait waitRealSeconds(double realSeconds) {
    return {Wait::Kind::RealSeconds, realSeconds, {}};
}
Wait waitUntil(std::function<bool()> condition) {
    return {Wait::Kind::Until, 0, std::move(condition)};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::resume() {
    // Resuming an empty handle or a finished coroutine is undefined behaviour, so both stop here.
    if (done()) return;
    handle_.resume();
    if (auto error = std::exchange(handle_.promise().error, nullptr)) std::rethrow_exception(error);
}

} // namespace rd
