/*
 * Feeds key, text, mouse and touch events into rd::Input and reads the results back through its
 * static getters. The input state is shared by the whole process, so the fixture settles it before
 * and after each test. Within a test, events add up until endFrame, which drops what lasts one
 * frame (presses, releases, typed text, axis movement) and keeps what is held.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>
#include <vector>

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { settle(); }
    void TearDown() override { settle(); }
    static void settle() {
        // The order matters: releasing marks keys and fingers as let go in the current frame, and
        // endFrame then clears those marks, so the next test starts without leftover releases.
        rd::Input::releaseAll();
        rd::Input::endFrame();
    }
};

TEST_F(InputTest, KeysAnswerToTheirNameInAnyCase) {
    rd::Input::key("Space", true);
    EXPECT_TRUE(rd::Input::getKeyDown("space"));
    EXPECT_TRUE(rd::Input::getKey("SPACE"));
    rd::Input::endFrame();
    // The press itself lasts one frame, while getKey goes on answering true until the release
    // arrives.
    EXPECT_FALSE(rd::Input::getKeyDown("space"));
    EXPECT_TRUE(rd::Input::getKey("space"));
    rd::Input::key("space", false);
    EXPECT_FALSE(rd::Input::getKey("Space"));
}

TEST_F(InputTest, TypedTextLastsOneFrame) {
    rd::Input::textTyped("Zo");
    rd::Input::textTyped("\b");
    EXPECT_EQ(rd::Input::inputString(), "Zo\b");
    rd::Input::endFrame();
    EXPECT_EQ(rd::Input::inputString(), "");
}

TEST_F(InputTest, AFingerLandsWithoutMovingAndThenDrags) {
    rd::Input::pointerMoved({100, 100});
    rd::Input::endFrame();
    rd::Input::pointerButton(0, true, {500, 300}); // lands far away: no movement
    EXPECT_EQ(rd::Input::getAxis("Mouse X"), 0);
    EXPECT_EQ(rd::Input::mousePosition(), rd::Vec2(500, 300));
    rd::Input::endFrame();
    rd::Input::pointerMoved({520, 290}); // drags right and up
    // Ten pixels count as 1 on the axis: 520 - 500 gives 2. Screen y grows downwards but the axis
    // grows upwards, so going from 300 to 290 gives +1.
    EXPECT_FLOAT_EQ(rd::Input::getAxis("Mouse X"), 2);
    EXPECT_FLOAT_EQ(rd::Input::getAxis("Mouse Y"), 1);
    rd::Input::pointerButton(0, false, {530, 290}); // lifting where it slid to still moves
    // Movement adds up within a frame: 20 pixels from the drag and 10 from the lift make 3.
    EXPECT_FLOAT_EQ(rd::Input::getAxis("Mouse X"), 3);
}

// Each finger is a pointer of its own; the first to land while none is down also plays the mouse's
// primary button, its position and its axes, until it lifts.
TEST_F(InputTest, EveryFingerIsAPointerAndTheFirstPlaysThePrimaryButton) {
    auto finger = [](int id) -> const rd::Pointer* {
        // The static copy keeps the returned pointer valid after the lambda returns, but only
        // until its next call, which refills the vector.
        static std::vector<rd::Pointer> all;
        all = rd::Input::pointers();
        for (const rd::Pointer& p : all)
            if (p.id == id) return &p;
        return nullptr;
    };
    rd::Input::touch(701, true, {100, 300});
    rd::Input::touch(702, true, {900, 300});
    ASSERT_EQ(rd::Input::pointers().size(), 3u) << "the mouse and two fingers";
    EXPECT_EQ(rd::Input::pointers()[0].id, rd::Pointer::kMouse);
    EXPECT_FALSE(rd::Input::pointers()[0].held) << "the mouse itself is not pressed";
    const int first = rd::Input::pointers()[1].id, second = rd::Input::pointers()[2].id;
    EXPECT_NE(first, second);
    EXPECT_TRUE(finger(first)->down && finger(second)->down);
    EXPECT_TRUE(rd::Input::getMouseButtonDown(0));
    EXPECT_EQ(rd::Input::mousePosition(), rd::Vec2(100, 300)) << "the second finger is not the primary";
    rd::Input::endFrame();

    rd::Input::touchMoved(702, {950, 300});
    EXPECT_EQ(rd::Input::getAxis("Mouse X"), 0) << "the second finger does not move the axes";
    EXPECT_EQ(finger(second)->position, rd::Vec2(950, 300));
    rd::Input::touchMoved(701, {120, 300});
    EXPECT_FLOAT_EQ(rd::Input::getAxis("Mouse X"), 2);
    // The landing flag of 702 was cleared by the earlier endFrame, so a repeated landing must
    // update the position without setting it again.
    rd::Input::touch(702, true, {960, 300}); // landing again without lifting: a slide
    EXPECT_FALSE(finger(second)->down);
    EXPECT_EQ(finger(second)->position, rd::Vec2(960, 300));
    rd::Input::endFrame();

    rd::Input::touch(701, false, {130, 300});
    // A lifted finger stays in the list with its up flag until endFrame, so game code can still
    // see the release.
    EXPECT_TRUE(finger(first)->up);
    EXPECT_TRUE(rd::Input::getMouseButtonUp(0)) << "the primary finger lifts the button";
    rd::Input::touch(999, false, {0, 0}); // a finger that never landed: nothing
    rd::Input::endFrame();
    EXPECT_EQ(finger(first), nullptr) << "a lifted finger is gone after its frame";
    EXPECT_TRUE(finger(second)->held);
    EXPECT_FALSE(rd::Input::getMouseButton(0)) << "the other finger does not take the button over";

    rd::Input::touch(703, true, {400, 200});
    EXPECT_TRUE(rd::Input::getMouseButtonDown(0)) << "a finger landing with no primary down becomes it";
    EXPECT_EQ(rd::Input::mousePosition(), rd::Vec2(400, 200));
    rd::Input::releaseAll();
    for (const rd::Pointer& p : rd::Input::pointers())
        EXPECT_FALSE(p.held) << "losing the focus lifts every finger";
}
