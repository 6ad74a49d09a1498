/*
 * Checks which element a press reaches and which calls follow it until the finger lifts. Probes on
 * the elements write their calls into one shared journal, and the tests compare it with the
 * expected sequence. Input goes through the whole path, from the shared input state through a
 * frame to the handlers, except in the screen size test, which asks the router directly. Positions
 * are mostly canvas units with the origin in the middle and y up, turned into pixels by screen().
 */
#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/PointerRouter.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Writes each pointer call it gets into one journal, as "Name.call".
class PointerProbe : public rd::Component, public rd::PointerHandler {
public:
    // Can be changed in the middle of a press, which lets a test turn a widget away between press
    // and lift.
    bool accepts = true;

    // Static, so it keeps its entries from one test or table row to the next until it is cleared.
    static std::vector<std::string>& journal() {
        static std::vector<std::string> j;
        return j;
    }
    bool acceptsPointer() const override { return accepts; }
    void onPointerDown(const rd::PointerEvent&) override { note("down"); }
    void onPointerUp(const rd::PointerEvent&) override { note("up"); }
    void onPointerClick(const rd::PointerEvent&) override { note("click"); }
    void onDrag(const rd::PointerEvent&) override { note("drag"); }

private:
    // Puts the object's name in front, so one list shows both the order of the calls and who got
    // them.
    void note(const char* call) { journal().push_back(gameObject().name() + "." + call); }
};

using Journal = std::vector<std::string>;
// What a full tap gives: the lift comes before the click.
const Journal kA{"A.down", "A.up", "A.click"};
const Journal kB{"B.down", "B.up", "B.click"};

} // namespace

class PointerRouting : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        PointerProbe::journal().clear();
    }

public: // the arrangements of the table below build with these
    // Two widgets 200x100 that overlap between x = -50 and x = 100; B comes later.
    PointerProbe* widget(const std::string& name, rd::Vec2 at, rd::GameObject* parent = nullptr) {
        return element(name, at, {200, 100}, parent).addComponent<PointerProbe>();
    }
    // A picture without a pointer handler of its own, used to cover a widget or to sit on one.
    rd::UiImage* picture(const std::string& name, rd::Vec2 at, rd::Vec2 size,
                         rd::GameObject* parent = nullptr) {
        return element(name, at, size, parent).addComponent<rd::UiImage>();
    }
};

TEST_F(PointerRouting, TheTopMostElementThatTakesThePointerGetsThePress) {
    struct Case {
        const char* what;
        // Takes the fixture as a parameter, so the table can be written down before any of its
        // scenes exist.
        std::function<void(PointerRouting&)> arrange;
        rd::Vec2 at;
        Journal expected;
    };
    const std::vector<Case> cases{
        {"a later sibling lies on top",
         [](PointerRouting& t) {
             t.widget("A", {0, 0});
             t.widget("B", {50, 0});
         },
         {25, 0},
         kB},
        {"outside the overlap the lower one is reached",
         [](PointerRouting& t) {
             t.widget("A", {0, 0});
             t.widget("B", {50, 0});
         },
         {-80, 0},
         kA},
        {"a later canvas of lower sorting order lies underneath",
         [](PointerRouting& t) {
             t.widget("A", {0, 0});
             auto& under = rd::GameObject::create("Under");
             // It is created later, but the sorting order of the canvas outweighs the order of
             // creation, so A stays on top.
             under.addComponent<rd::Canvas>()->sortingOrder = -1;
             t.widget("B", {50, 0}, &under);
         },
         {25, 0},
         kA},
        {"a switched-off element is not there",
         [](PointerRouting& t) {
             // B would win at this point by lying on top, so the press reaches A only because B is
             // switched off.
             t.widget("A", {0, 0});
             t.widget("B", {50, 0})->gameObject().setActive(false);
         },
         {25, 0},
         kA},
        {"a widget that refuses the pointer still covers what lies below",
         [](PointerRouting& t) {
             // The expected journal is empty: B does not take the press, and A below does not get
             // it either.
             t.widget("A", {0, 0});
             t.widget("B", {50, 0})->accepts = false;
         },
         {25, 0},
         {}},
        {"a picture on a widget hands the press to it",
         [](PointerRouting& t) {
             // The icon is a child of A, so the press passes from it up to its parent. In the next
             // case the picture is no child of the widget, and the press ends there.
             t.picture("Icon", {0, 0}, {40, 40}, &t.widget("A", {0, 0})->gameObject());
         },
         {0, 0},
         kA},
        {"a plain picture on top covers",
         [](PointerRouting& t) {
             t.widget("A", {0, 0});
             t.picture("Sign", {0, 0}, {40, 40});
         },
         {0, 0},
         {}},
        {"a fully transparent picture does not cover",
         [](PointerRouting& t) {
             t.widget("A", {0, 0});
             // Large enough to cover all of A, so A is reached only if the alpha of 0 lets the
             // press through.
             t.picture("Fader", {0, 0}, {400, 400})->color.a = 0;
         },
         {0, 0},
         kA},
        {"a picture that is no raycast target does not cover",
         [](PointerRouting& t) {
             t.widget("A", {0, 0});
             t.picture("Glow", {0, 0}, {400, 400})->raycastTarget = false;
         },
         {0, 0},
         kA},
        {"a canvas group can let the pointer through",
         [](PointerRouting& t) {
             t.widget("A", {0, 0});
             t.widget("B", {50, 0})->gameObject().addComponent<rd::CanvasGroup>()->blocksRaycasts = false;
         },
         {25, 0},
         kA},
        {"nothing under the finger",
         [](PointerRouting& t) {
             t.widget("A", {0, 0});
         },
         {400, 300},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs an empty scene, or the widgets of the rows before would still cover the
        // point.
        freshScene();
        PointerProbe::journal().clear();
        c.arrange(*this);
        tap(c.at);
        EXPECT_EQ(PointerProbe::journal(), c.expected);
    }
}

TEST_F(PointerRouting, AClickNeedsTheFingerToLiftOverTheWidgetItWentDownOn) {
    widget("A", {0, 0});
    widget("B", {300, 0});
    press({-80, 0});
    // The lift comes at a new position, so it brings a drag first. A keeps the press to its end,
    // and B hears nothing, not even the lift.
    release({300, 0}); // slides over to B and lifts there
    EXPECT_EQ(PointerProbe::journal(), (Journal{"A.down", "A.drag", "A.up"}));

    PointerProbe::journal().clear();
    press({-80, 0});
    moveTo({300, 0});
    // Back over A, whose area spans x from -100 to 100. Having left it in between does not cost
    // the click, and a lift where the finger already was adds no third drag.
    moveTo({-60, 10});
    release({-60, 10});
    EXPECT_EQ(PointerProbe::journal(), (Journal{"A.down", "A.drag", "A.drag", "A.up", "A.click"}));
}

TEST_F(PointerRouting, AWidgetThatTurnsDuringThePressGetsTheLiftButNoClick) {
    PointerProbe* a = widget("A", {0, 0});
    press({0, 0});
    // Refusing the pointer after the press takes away the click, but the lift still arrives, so a
    // held widget can let go.
    a->accepts = false;
    release({0, 0});
    EXPECT_EQ(PointerProbe::journal(), (Journal{"A.down", "A.up"}));

    PointerProbe::journal().clear();
    a->accepts = true;
    press({0, 0});
    // A widget that is switched off hears nothing more of the press, not even the lift.
    a->gameObject().setActive(false);
    release({0, 0});
    EXPECT_EQ(PointerProbe::journal(), (Journal{"A.down"}));
}

TEST_F(PointerRouting, PressAndLiftWithinOneFrameStillClick) {
    widget("A", {0, 0});
    // Both events arrive before the frame runs. Looking only at the state at the end of the frame
    // would miss the tap.
    rd::Input::pointerButton(0, true, screen({0, 0}));
    rd::Input::pointerButton(0, false, screen({0, 0}));
    frames(1);
    EXPECT_EQ(PointerProbe::journal(), kA);
}

TEST_F(PointerRouting, HitTestsFollowTheScreenSize) {
    // A 1920x1080 screen shows the 720-high canvas one and a half times as large: the widget
    // from canvas x 0 to 200 covers screen x 960 to 1260.
    rd::Screen::setSize(1920, 1080);
    widget("A", {100, 100});
    // Canvas y = 100 is 150 pixels above the middle of the screen: 540 - 150 = 390. The two x
    // values lie on either side of the edge at 1260.
    EXPECT_TRUE(rd::PointerRouter::hitTest({1250, 390}).object);
    EXPECT_FALSE(rd::PointerRouter::hitTest({1270, 390}).object);
}

// Two fingers hold two widgets at once (a throttle and a brake), each with its own drags, lift and
// click, the mouse beside them; a second finger on a widget that a finger holds goes nowhere.
TEST_F(PointerRouting, EachFingerPressesOnItsOwn) {
    widget("A", {-300, 0});
    widget("B", {300, 0});
    // The first number tells the fingers apart and must stay the same from press to lift.
    rd::Input::touch(11, true, screen({-300, 0}));
    frames(1);
    rd::Input::touch(12, true, screen({300, 0}));
    rd::Input::pointerButton(0, true, screen({0, 200})); // the mouse on nothing
    frames(1);
    // Only finger 11 moves, so only A gets a drag; finger 12 rests on B.
    rd::Input::touchMoved(11, screen({-320, 10}));
    frames(1);
    rd::Input::touch(13, true, screen({-320, 0})); // onto A, which finger 11 holds
    // Lifting finger 12 clicks B while finger 11 still holds A.
    rd::Input::touch(12, false, screen({300, 0}));
    frames(1);
    rd::Input::touch(13, false, screen({-320, 0}));
    rd::Input::pointerButton(0, false, screen({0, 200}));
    frames(1);
    // Neither the mouse nor finger 13 left an entry, and the lift of finger 13 did not end the
    // press that finger 11 has on A.
    EXPECT_EQ(PointerProbe::journal(), (Journal{"A.down", "B.down", "A.drag", "B.up", "B.click"}));
    // Lifts where it last moved to, still over A, so the lift and the click follow without another
    // drag.
    rd::Input::touch(11, false, screen({-320, 10}));
    frames(1);
    EXPECT_EQ(PointerProbe::journal(),
              (Journal{"A.down", "B.down", "A.drag", "B.up", "B.click", "A.up", "A.click"}));
}
