// The script runner: every line parsed and run against a small interface scene of the test
// fixtures, on the simulated clock, with a budget of frames per input so that waits end.
#include "FuzzEngine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/script/ScriptRunner.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr int kFrameBudget = 240;
    auto& engine = fuzz::engine(RAILDRIVE_TEST_FIXTURES);
    std::string error;
    static const bool listed = engine.scenes().readBuildList(error);
    if (!listed || !engine.scenes().switchNow("Widgets", error)) return 0;
    int frames = 0;
    rd::ScriptRunner::Host host{
        [&] {
            ++frames;
            engine.frame(1.0 / 60);
        },
        [&] { return frames >= kFrameBudget || engine.quitRequested(); },
        [](const std::string&) { return std::string("no renderer in the fuzz target"); }};
    std::ostringstream out;
    rd::ScriptRunner runner(host, out);
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    runner.run(script, "fuzz.script");
    rd::Log::clearHistory();
    return 0;
}
