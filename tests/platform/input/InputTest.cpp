#include "platform/input/Input.h"

#include <gtest/gtest.h>

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { settle(); }
    void TearDown() override { settle(); }
    static void settle() {
        rd::Input::releaseAll();
        rd::Input::endFrame();
    }
};

TEST_F(InputTest, KeysAnswerToTheirNameInAnyCase) {
    rd::Input::key("Space", true);
    EXPECT_TRUE(rd::Input::getKeyDown("space"));
    EXPECT_TRUE(rd::Input::getKey("SPACE"));
    rd::Input::endFrame();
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
    EXPECT_FLOAT_EQ(rd::Input::getAxis("Mouse X"), 2);
    EXPECT_FLOAT_EQ(rd::Input::getAxis("Mouse Y"), 1);
    rd::Input::pointerButton(0, false, {530, 290}); // lifting where it slid to still moves
    EXPECT_FLOAT_EQ(rd::Input::getAxis("Mouse X"), 3);
}
