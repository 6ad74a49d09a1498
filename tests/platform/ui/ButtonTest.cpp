/*
 * Checks how a button turns a tap or a direct click into calls: first the bindings set up as text,
 * then the listeners added in code. A probe component offers one operation for each kind of
 * argument and writes every call into a journal shared by the whole file, so the tests compare
 * both the order of calls and the converted arguments. SetUp empties that journal, because it
 * outlives a single test. The other tests cover bindings that cannot be called, buttons that are
 * switched off, the tint while pressed and a derived button.
 */
#include "platform/ui/Button.h"

#include "UiFixture.h"
#include "platform/core/Format.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Sprite.h"

#include <gtest/gtest.h>

namespace {

// One list for the whole run, returned by reference so that probes, buttons and listeners all
// append to the same one. A test that compares it in several stages has to clear it in between.
std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

// Operations of every argument kind that scenes bind to buttons.
class BindingProbe : public rd::Component {
public:
    void Ping() { journal().push_back("Ping"); }
    void Count(int n) { journal().push_back(rd::format("Count {}", n)); }
    void Scale(float f) { journal().push_back(rd::format("Scale {}", f)); }
    void Name(std::string s) { journal().push_back("Name " + s); }
    void Flag(bool b) { journal().push_back(rd::format("Flag {}", b)); }
    void Show(rd::Ref<rd::GameObject> o) { journal().push_back("Show " + o->path()); }
    void Picture(rd::Asset<rd::Sprite> s) { journal().push_back("Picture " + s.name()); }
    // A coroutine operation: the binding starts it, and its line is written only after one second
    // has passed on the component that runs it.
    rd::Routine Later() {
        co_await rd::waitSeconds(1);
        journal().push_back("Later");
    }
};

// A button that acts while it is held, as the game's hold-to-act buttons do.
class HoldButton : public rd::Button {
public:
    void onPointerDown(const rd::PointerEvent& e) override {
        // The base handler runs first, so isPressed() is already true when the journal line is
        // chosen. Called the other way round, the line would read "held".
        rd::Button::onPointerDown(e);
        journal().push_back(isPressed() ? "held, pressed look" : "held");
    }
    void onPointerUp(const rd::PointerEvent& e) override {
        rd::Button::onPointerUp(e);
        journal().push_back("let go");
    }
};

} // namespace

RD_COMPONENT(BindingProbe) {
    // Bindings find operations by these strings, so a name here must match the text used in the
    // tests. The argument type comes from the method's signature.
    type.operation("Ping", &BindingProbe::Ping)
        .operation("Count", &BindingProbe::Count)
        .operation("Scale", &BindingProbe::Scale)
        .operation("Name", &BindingProbe::Name)
        .operation("Flag", &BindingProbe::Flag)
        .operation("Show", &BindingProbe::Show)
        .operation("Picture", &BindingProbe::Picture)
        .operation("Later", &BindingProbe::Later);
}

RD_COMPONENT(HoldButton) {
    // Names the base for the type registry too, as C++ inheritance alone tells the registry
    // nothing.
    type.extends<rd::Button>();
}

class ButtonTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        journal().clear();
        probe = &rd::GameObject::create("Probe");
        probe->addComponent<BindingProbe>();
        button = element("Play", {0, 0}, {200, 80}).addComponent<rd::Button>();
    }
    // Makes a binding whose target is the probe object. An empty component name means that the
    // operation is looked up among the components of the target.
    rd::EventBinding bind(std::string component, std::string operation, std::string argument = "") {
        return {probe, std::move(component), std::move(operation), std::move(argument)};
    }

    rd::GameObject* probe = nullptr;
    rd::Button* button = nullptr;
};

TEST_F(ButtonTest, AClickCallsTheBoundOperationsInOrderWithTheirArguments) {
    rd::GameObject& panel = rd::GameObject::create("Panel");
    // Each argument is text that is converted to the parameter's type: "3" becomes an int,
    // "/Panel" an object found by its path, "Star" a sprite found by its name. Scale names no
    // component and is still found. The last binding targets the panel object itself, so it leaves
    // no journal line and is checked through activeSelf() instead.
    button->onClick = {bind("BindingProbe", "Ping"),
                       bind("BindingProbe", "Count", "3"),
                       bind("", "Scale", "0.5"),
                       bind("BindingProbe", "Name", "Coin"),
                       bind("BindingProbe", "Flag", "true"),
                       bind("BindingProbe", "Show", "/Panel"),
                       bind("BindingProbe", "Picture", "Star"),
                       {panel, "GameObject", "SetActive", "false"}};
    tap({0, 0});
    EXPECT_EQ(journal(), (std::vector<std::string>{"Ping", "Count 3", "Scale 0.5", "Name Coin", "Flag true",
                                                   "Show /Panel", "Picture Star"}));
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(ButtonTest, ABoundRoutineRunsOnItsComponent) {
    button->onClick = {bind("BindingProbe", "Later")};
    button->click();
    EXPECT_EQ(probe->getComponent<BindingProbe>()->runningRoutineCount(), 1u);
    // At 60 frames a second, 59 frames fall just short of the one-second wait, and two more carry
    // the routine past it.
    frames(59);
    EXPECT_TRUE(journal().empty());
    frames(2);
    EXPECT_EQ(journal(), (std::vector<std::string>{"Later"}));
}

TEST_F(ButtonTest, ABindingThatCannotBeCalledSaysWhyOnceAndHurtsNoOther) {
    // A binding that must be refused, with the exact reason expected for it.
    struct Case {
        rd::EventBinding binding;
        std::string why;
    };
    const std::vector<Case> cases{
        {{nullptr, "BindingProbe", "Ping", ""}, "it has no target object"},
        {bind("Slider", "Ping"), "/Probe has no Slider"},
        {bind("BindingProbe", "Jump"), "BindingProbe has no operation 'Jump'"},
        {bind("", "Jump"), "no component of /Probe has an operation 'Jump'"},
        {bind("BindingProbe", "Count", "three"), "argument: 'three' is not a number"},
        {bind("BindingProbe", "Count", "2.5"), "argument: expected a whole 32-bit number, got 2.5"},
        {bind("BindingProbe", "Flag", "yes"), "argument: 'yes' is not true or false"},
        {bind("BindingProbe", "Ping", "1"), "Ping takes no argument, but '1' is given"},
        {bind("BindingProbe", "Show", "/Nowhere"), "argument: no object at '/Nowhere'"},
        {bind("BindingProbe", "Picture", "Teapot"), "argument: no Sprite named 'Teapot'"},
        {bind("GameObject", "Destroy"), "a GameObject offers only SetActive, not 'Destroy'"},
    };
    // The errors below are expected, so they are kept out of the test output; the counts read the
    // log's history.
    QuietLog quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        journal().clear();
        // The counts below are for one case alone, so lines from the case before must go.
        rd::Log::clearHistory();
        // The reason can be asked for without a click, and it is the same text that the click logs
        // below.
        EXPECT_EQ(c.binding.problem(*button), c.why);
        // A good binding follows the bad one: its single "Ping" shows both that the bad one called
        // nothing and that the list was carried on to its end.
        button->onClick = {c.binding, bind("BindingProbe", "Ping")};
        button->click();
        EXPECT_EQ(rd::Log::countContaining("/Play (Button): onClick binding to"), 1u);
        EXPECT_EQ(rd::Log::countContaining(c.why), 1u);
        EXPECT_EQ(journal(), (std::vector<std::string>{"Ping"}));
        std::vector<std::string> problems;
        // The checks registered for the button's type report the same fault without a click, with
        // the binding's index in front. The good binding at index 1 adds no entry.
        for (const auto& check : button->typeInfo().allChecks())
            check(*button, problems);
        EXPECT_EQ(problems, (std::vector<std::string>{"onClick[0]: " + c.why}));
    }
}

TEST_F(ButtonTest, ListenersHearTheClickAfterTheBindingsAndAFailingOneIsOneErrorLine) {
    button->onClick = {bind("BindingProbe", "Ping")};
    button->clicked.addListener([] { journal().push_back("first listener"); });
    // Sits between two good listeners, so the last one is heard only if the exception is caught
    // for each listener on its own.
    button->clicked.addListener([] { throw std::runtime_error("the menu is gone"); });
    const auto last = button->clicked.addListener([] { journal().push_back("last listener"); });
    QuietLog quiet;
    tap({0, 0});
    EXPECT_EQ(journal(), (std::vector<std::string>{"Ping", "first listener", "last listener"}));
    EXPECT_EQ(rd::Log::countContaining("the menu is gone"), 1u);

    journal().clear();
    // Removes one listener by the handle that addListener returned, then the rest. The binding
    // still answers the next tap, because onClick is a separate list.
    button->clicked.removeListener(last);
    button->clicked.removeAllListeners();
    tap({0, 0});
    EXPECT_EQ(journal(), (std::vector<std::string>{"Ping"}));
}

TEST_F(ButtonTest, AButtonThatIsNotInteractableDoesNothingAndLooksDisabled) {
    button->onClick = {bind("BindingProbe", "Ping")};
    button->interactable = false;
    tap({0, 0});
    // A click from code obeys the flag as well, not just one that comes from the pointer.
    button->click();
    EXPECT_EQ(button->tint(), button->disabledColor);

    button->interactable = true;
    rd::GameObject& frozen = rd::GameObject::create("Frozen", canvas);
    // The button's own flag is true again here, so it is the group on its new parent that disables
    // it.
    frozen.addComponent<rd::CanvasGroup>()->interactable = false;
    button->gameObject().setParent(&frozen);
    tap({0, 0});
    EXPECT_EQ(button->tint(), button->disabledColor);
    EXPECT_TRUE(journal().empty());
}

TEST_F(ButtonTest, TheButtonLooksPressedWhileTheFingerIsDown) {
    press({0, 0});
    EXPECT_EQ(button->tint(), button->pressedColor);
    release({0, 0});
    EXPECT_EQ(button->tint(), button->normalColor);
    press({0, 0});
    // Switching the object off in the middle of a press must clear the pressed state, or the
    // button would come back still tinted as pressed.
    button->gameObject().setActive(false); // a button switched off lets go
    button->gameObject().setActive(true);
    EXPECT_EQ(button->tint(), button->normalColor);
    release({0, 0});
}

TEST_F(ButtonTest, ADerivedButtonActsWhileHeldAndStillClicks) {
    auto* hold = element("Brake", {0, -200}, {200, 80}).addComponent<HoldButton>();
    hold->onClick = {bind("BindingProbe", "Ping")};
    press({0, -200});
    release({0, -200});
    // The lift is reported before the click, so the bound operation comes after "let go".
    EXPECT_EQ(journal(), (std::vector<std::string>{"held, pressed look", "let go", "Ping"}));
}
