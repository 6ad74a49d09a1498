#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace rd {

// What a routine waits for between two of its steps.
struct Wait {
    enum class Kind { Frame, GameSeconds, RealSeconds, Until };
    Kind kind = Kind::Frame;
    double seconds = 0;
    std::function<bool()> until;
};

Wait nextFrame();                                // resume in the next frame
Wait waitSeconds(double gameSeconds);            // stops while the time scale is 0
Wait waitRealSeconds(double realSeconds);        // counts on through a frozen game
Wait waitUntil(std::function<bool()> condition); // checked once per frame

// A resumable routine: a C++20 coroutine whose co_await takes a Wait.
//
//   rd::Routine Fader::glide() {
//       while (opacity < 1) { opacity += 0.1f; co_await rd::nextFrame(); }
//   }
//
// It does nothing until a component starts it (Component::startRoutine), which runs its first
// step at once and owns it from then on.
class Routine {
public:
    struct promise_type {
        Wait wait;
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        std::suspend_always await_transform(Wait w) {
            wait = std::move(w);
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    // Runs up to the next wait; rethrows what the step threw.
    void resume();
    const Wait& wait() const { return handle_.promise().wait; }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

// Names one routine that a component started, so that it can be stopped or waited for.
struct RoutineHandle {
    std::uint64_t serial = 0;
    bool operator==(const RoutineHandle&) const = default;
};

// One started routine and when it may run next. Owned by its component.
struct RoutineState {
    Routine routine;
    RoutineHandle handle;
    double dueAt = 0;           // on the clock that its wait counts
    std::uint64_t dueFrame = 0; // for frame waits: the first frame it may run in
    bool cancelled = false;
    bool running = false;
};

} // namespace rd
