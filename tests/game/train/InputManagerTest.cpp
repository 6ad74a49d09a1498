/*
 * Feeds pointer input to an InputManager and records what its `MouseMoved` event passes on. In
 * each frame with the primary button held, the manager keeps the pointer's movement, one unit per
 * 10 pixels, in its two fields and raises the event with it. The event is static, so each handler
 * a test adds has to be removed again before the fixture goes away.
 */
#include "game/train/InputManager.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "support/EngineFixture.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using Drag = std::pair<float, float>;

class InputManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        load("Empty");
        input = rd::GameObject::create("Input").addComponent<InputManager>();
        listen();
        // The pointer rests at the middle of the screen before a test presses it.
        rd::Input::pointerMoved({200, 200});
        frames(1);
        // The frame above absorbs the jump to (200, 200), and clearing afterwards lets each test
        // start with an empty record.
        heard.clear();
    }
    // The handlers capture this fixture, so one left subscribed would write into a destroyed
    // object on the next drag.
    void TearDown() override {
        for (std::uint64_t id : subscriptions)
            InputManager::MouseMoved.unsubscribe(id);
        rd::Input::releaseAll();
        rd::Input::endFrame();
        EngineFixture::TearDown();
    }

    // Each call adds another handler that writes to the same `heard`, so with two of them every
    // raise is recorded twice.
    std::uint64_t listen() {
        const std::uint64_t id = InputManager::MouseMoved.subscribe([this](float x, float y) {
            heard.push_back({x, y});
        });
        subscriptions.push_back(id);
        return id;
    }

    InputManager* input = nullptr;
    std::vector<Drag> heard;
    std::vector<std::uint64_t> subscriptions;
};

// Screen y grows downwards, so going from 200 to 180 is passed on as +2. The later move from 230
// to 220 gives -1, measured from the previous frame and not from the press.
TEST_F(InputManagerTest, AHeldFingerPassesOnEachFramesMovement) {
    rd::Input::pointerButton(0, true, {200, 200});
    frames(1);
    rd::Input::pointerMoved({230, 180}); // 30 px right, 20 px up
    frames(1);
    rd::Input::pointerMoved({220, 180});
    frames(1);
    EXPECT_EQ(heard, (std::vector<Drag>{{0, 0}, {3, 2}, {-1, 0}})) << "a still finger still raises the event";
    EXPECT_FLOAT_EQ(input->_xMovement, -1);
    EXPECT_FLOAT_EQ(input->_yMovement, 0);
}

TEST_F(InputManagerTest, WithoutAHeldFingerNothingIsRaisedAndTheLastDragStays) {
    rd::Input::pointerButton(0, true, {200, 200});
    rd::Input::pointerMoved({250, 200});
    frames(1);
    rd::Input::pointerButton(0, false, {250, 200});
    frames(1);
    rd::Input::pointerMoved({400, 300}); // a hovering mouse
    frames(3);
    // Only the 50 pixels moved under the held button are heard; the 150 pixels of hovering neither
    // raise the event nor change the kept amount.
    EXPECT_EQ(heard, (std::vector<Drag>{{5, 0}}));
    EXPECT_FLOAT_EQ(input->_xMovement, 5);
}

TEST_F(InputManagerTest, OnlyThePrimaryButtonDrags) {
    rd::Input::pointerButton(1, true, {200, 200});
    rd::Input::pointerMoved({260, 200});
    frames(1);
    EXPECT_TRUE(heard.empty());
    rd::Input::pointerButton(1, false, {260, 200});
}

TEST_F(InputManagerTest, RaisingWithoutHandlersIsHarmless) {
    for (std::uint64_t id : subscriptions)
        InputManager::MouseMoved.unsubscribe(id);
    // Emptied so that TearDown does not unsubscribe the same ids again.
    subscriptions.clear();
    ASSERT_EQ(InputManager::MouseMoved.handlerCount(), 0u);
    InputManager::OnMouseMoved(1, 2);
    rd::Input::pointerButton(0, true, {200, 200});
    rd::Input::pointerMoved({210, 200});
    frames(1);
    EXPECT_FLOAT_EQ(input->_xMovement, 1) << "the poll still keeps the amounts";
}

TEST_F(InputManagerTest, AHandlerThatLeavesDuringTheEventDoesNotDisturbTheOthers) {
    // Declared ahead of the handler, which captures it by reference, because the id is known only
    // once subscribe returns.
    std::uint64_t leaving = 0;
    int leftCalls = 0;
    leaving = InputManager::MouseMoved.subscribe([&](float, float) {
        ++leftCalls;
        InputManager::MouseMoved.unsubscribe(leaving);
    });
    // This second listener puts the leaving handler between two others, so removing it in
    // mid-event could make the event skip or repeat a neighbour. Both must record (1, 1) and (2,
    // 2).
    listen();
    InputManager::OnMouseMoved(1, 1);
    InputManager::OnMouseMoved(2, 2);
    EXPECT_EQ(leftCalls, 1);
    EXPECT_EQ(heard, (std::vector<Drag>{{1, 1}, {1, 1}, {2, 2}, {2, 2}}));
}

} // namespace
