#include "platform/ui/Slider.h"

#include "UiFixture.h"
#include "platform/core/Format.h"
#include "platform/core/TypeRegistry.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Records the values that a scene binding hands it.
class ValueProbe : public rd::Component {
public:
    std::vector<std::string>* journal = nullptr;
    void Record(float v) { journal->push_back(rd::format("binding {}", v)); }
};

} // namespace

RD_COMPONENT(ValueProbe) {
    type.operation("Record", &ValueProbe::Record);
}

class SliderTest : public UiFixture {
protected:
    rd::Slider* slider(rd::Vec2 size, rd::SliderDirection direction, float min = -1, float max = 1) {
        auto* s = element("Slider", {0, 0}, size).addComponent<rd::Slider>();
        s->direction = direction;
        s->minValue = min;
        s->maxValue = max;
        s->setValueWithoutNotify(min);
        return s;
    }
};

TEST_F(SliderTest, TheFingerSetsTheValueAlongTheDirection) {
    using D = rd::SliderDirection;
    struct Case {
        D direction;
        rd::Vec2 size, pressAt, dragTo;
        float afterPress, afterDrag;
    };
    // A quarter and three quarters of the way along the axis, counted from the left or bottom.
    for (const Case c : {Case{D::LeftToRight, {400, 40}, {-100, 0}, {100, 0}, -0.5f, 0.5f},
                         Case{D::RightToLeft, {400, 40}, {-100, 0}, {100, 0}, 0.5f, -0.5f},
                         Case{D::BottomToTop, {40, 400}, {0, -100}, {0, 100}, -0.5f, 0.5f},
                         Case{D::TopToBottom, {40, 400}, {0, -100}, {0, 100}, 0.5f, -0.5f}}) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        freshScene();
        rd::Slider* s = slider(c.size, c.direction);
        press(c.pressAt);
        EXPECT_NEAR(s->value, c.afterPress, 1e-5);
        moveTo(c.dragTo);
        EXPECT_NEAR(s->value, c.afterDrag, 1e-5);
        moveTo(c.dragTo * 3.0f); // beyond the end: held at the end of the range
        EXPECT_FLOAT_EQ(std::abs(s->value), 1);
        release(c.dragTo);
    }
}

TEST_F(SliderTest, WholeNumbersRoundToTheNearest) {
    rd::Slider* s = slider({400, 40}, rd::SliderDirection::LeftToRight, 0, 10);
    s->wholeNumbers = true;
    press({-200 + 0.33f * 400, 0});
    EXPECT_EQ(s->value, 3);
    moveTo({-200 + 0.36f * 400, 0});
    EXPECT_EQ(s->value, 4);
    release({0, 0});
    s->setValue(7.5f);
    EXPECT_EQ(s->value, 8);
}

TEST_F(SliderTest, EveryChangeIsToldToBindingsThenListenersButNoRepeats) {
    std::vector<std::string> journal;
    auto& probeObject = rd::GameObject::create("Probe");
    probeObject.addComponent<ValueProbe>()->journal = &journal;
    rd::Slider* s = slider({400, 40}, rd::SliderDirection::LeftToRight, 0, 1);
    s->onValueChanged.push_back({probeObject, "ValueProbe", "Record", ""});
    s->valueChanged.addListener([&](float v) { journal.push_back(rd::format("listener {}", v)); });

    s->setValue(0.25f);
    s->setValue(0.25f);   // no change, nothing told
    s->setValue(5);       // held at the end of the range
    s->setMaxValue(0.5f); // the range shrinks past the value: it follows and tells
    s->setValue(0.25f);
    press({0, 0}); // halfway along lands on the value it has: nothing to tell
    release({0, 0});
    EXPECT_EQ(journal,
              (std::vector<std::string>{"binding 0.25", "listener 0.25", "binding 1", "listener 1",
                                        "binding 0.5", "listener 0.5", "binding 0.25", "listener 0.25"}));

    QuietLog quiet;
    s->setValue(std::nanf(""));
    EXPECT_EQ(s->value, 0.25f);
    EXPECT_EQ(rd::Log::countContaining("/Slider (Slider): refused the value nan"), 1u);
}

TEST_F(SliderTest, TheHandleIsTakenWhereItIsHeldAndTheTrackJumps) {
    rd::Slider* s = slider({400, 40}, rd::SliderDirection::LeftToRight, -1, 1);
    rd::GameObject& area = element("Handle Area", {0, 0}, {0, 0}, &s->gameObject());
    auto* areaRect = area.getComponent<rd::RectTransform>();
    areaRect->anchorMin = {0, 0};
    areaRect->anchorMax = {1, 1};
    s->handleRect = element("Handle", {0, 0}, {40, 40}, &area).getComponent<rd::RectTransform>();
    s->setValueWithoutNotify(0); // the handle stands in the middle
    frames(1);

    press({10, 0}); // on the handle, off its middle
    EXPECT_EQ(s->value, 0);
    moveTo({60, 0}); // its middle follows to 50 of the 400 wide area: 5/8 of the way
    EXPECT_NEAR(s->value, 0.25f, 1e-5);
    release({60, 0});
    press({-150, 0}); // on the track: straight there
    EXPECT_NEAR(s->value, -0.75f, 1e-5);
    release({-150, 0});
}

TEST_F(SliderTest, FillAndHandleStandAtTheValueFromTheStartSide) {
    rd::Slider* s = slider({400, 40}, rd::SliderDirection::RightToLeft, 0, 1);
    s->fillRect = element("Fill", {0, 0}, {0, 0}, &s->gameObject()).getComponent<rd::RectTransform>();
    s->handleRect = element("Handle", {0, 0}, {20, 20}, &s->gameObject()).getComponent<rd::RectTransform>();
    s->setValue(0.25f);
    EXPECT_EQ(s->fillRect->anchorMin.x, 0.75f);
    EXPECT_EQ(s->fillRect->anchorMax.x, 1.0f);
    EXPECT_EQ(s->handleRect->anchorMin.x, 0.75f);
    EXPECT_EQ(s->handleRect->anchorMax.x, 0.75f);
    s->value = 0.5f; // written straight into the field: the frame's end brings the parts along
    frames(1);
    EXPECT_EQ(s->fillRect->anchorMin.x, 0.5f);
}

TEST_F(SliderTest, ASliderThatIsNotInteractableIgnoresTheFinger) {
    rd::Slider* s = slider({400, 40}, rd::SliderDirection::LeftToRight, 0, 1);
    s->interactable = false;
    press({100, 0});
    moveTo({150, 0});
    release({150, 0});
    EXPECT_EQ(s->value, 0);
}
