/*
 * Taps a toggle and checks that its state, its checkmark, a scene binding and a code listener
 * agree after each flip.
 */
#include "platform/ui/Toggle.h"

#include "UiFixture.h"

#include <gtest/gtest.h>

class ToggleTest : public UiFixture {};

TEST_F(ToggleTest, AClickFlipsItShowsTheCheckmarkAndTellsTheNewState) {
    auto* toggle = element("Sound", {0, 0}, {100, 50}).addComponent<rd::Toggle>();
    rd::GameObject& mark = element("Check", {0, 0}, {40, 40}, &toggle->gameObject());
    rd::GameObject& panel = rd::GameObject::create("Panel");
    toggle->checkmark = mark;
    // A binding without an argument passes the toggle's state on.
    toggle->onValueChanged = {{panel, "GameObject", "SetActive", ""}};
    std::vector<bool> heard;
    toggle->valueChanged.addListener([&](bool on) { heard.push_back(on); });
    // The toggle starts off, so after one frame the checkmark must be hidden to match.
    frames(1);
    EXPECT_FALSE(mark.activeSelf());

    tap({0, 0});
    EXPECT_TRUE(toggle->isOn);
    EXPECT_TRUE(mark.activeSelf());
    EXPECT_TRUE(panel.activeSelf());
    tap({0, 0});
    EXPECT_FALSE(toggle->isOn);
    EXPECT_FALSE(mark.activeSelf());
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    // Neither the silent setter nor the field write may reach the listener, so the count stays at
    // two, one for each tap.
    toggle->setIsOnWithoutNotify(true);
    toggle->isOn = false; // written straight into the field: the frame's end catches up
    frames(1);
    EXPECT_FALSE(mark.activeSelf());
    EXPECT_EQ(heard.size(), 2u);
}
