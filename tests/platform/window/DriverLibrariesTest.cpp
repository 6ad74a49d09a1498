#include "tests/platform/render/OffscreenRendering.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define RAILDRIVE_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RAILDRIVE_LEAK_CHECKED 1
#endif
#endif
#ifdef RAILDRIVE_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace {

#ifdef RAILDRIVE_LEAK_CHECKED

// Memory the program loses while a frame has been drawn and the window closed again. The pointer
// is kept scrambled so that the leak check cannot reach it, and freed after the check.
volatile std::uintptr_t lostBlock = 0;
constexpr std::uintptr_t kScramble = 0x5a5a5a5a5a5a5a5a;

[[gnu::noinline]] void loseABlockTheWayGameCodeWould() {
    lostBlock = reinterpret_cast<std::uintptr_t>(new char[77]) ^ kScramble;
}

#endif

class DriverLibraries : public OffscreenRendering {};

// The driver's libraries stay loaded in a leak-checked build, so that what they keep is either
// reachable or set aside by name in tools/sanitizer-leaks.supp. The program's own leaks must
// still be reported, with the function that made them.
TEST_F(DriverLibraries, LeaksOfTheProgramAreStillReportedOnceTheWindowHasClosed) {
#ifndef RAILDRIVE_LEAK_CHECKED
    GTEST_SKIP() << "a build without the leak check (tools/test --sanitize runs this)";
#else
    renderer->beginFrame(kWidth, kHeight);
    renderer->drawWorld({}, {});
    renderer->endFrame();
    TearDown(); // the renderer, the context and the video system go, as at the end of a run
    for (const bool leak : {false, true}) {
        SCOPED_TRACE(leak ? "with a lost block" : "without");
        if (leak) loseABlockTheWayGameCodeWould();
        testing::internal::CaptureStderr();
        const bool reported = __lsan_do_recoverable_leak_check() != 0;
        const std::string report = testing::internal::GetCapturedStderr();
        if (leak) delete[] reinterpret_cast<char*>(lostBlock ^ kScramble);
        EXPECT_EQ(reported, leak) << report;
        if (leak) {
            EXPECT_NE(report.find("77 byte(s)"), std::string::npos) << report;
            EXPECT_NE(report.find("loseABlockTheWayGameCodeWould"), std::string::npos) << report;
        }
    }
#endif
}

} // namespace
