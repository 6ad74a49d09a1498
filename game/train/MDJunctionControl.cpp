#include "game/train/MDJunctionControl.h"

#include "platform/core/Lifecycle.h"
#include "platform/core/TypeRegistry.h"

RD_COMPONENT(MDJunctionControl) {
    type.field("UseJunction", &MDJunctionControl::UseJunction)
        .field("turnSlider", &MDJunctionControl::turnSlider)
        .field("isLeft", &MDJunctionControl::isLeft)
        .field("isRight", &MDJunctionControl::isRight)
        .operation("Toggle", &MDJunctionControl::Toggle)
        .operation("BackToPosition", &MDJunctionControl::BackToPosition)
        .operation("BackToPos", &MDJunctionControl::BackToPos)
        .check([](const MDJunctionControl& junction, std::vector<std::string>& problems) {
            if (!junction.turnSlider)
                problems.push_back("turnSlider is not set: nothing can switch the junction");
            if (!junction.isLeft && !junction.isRight)
                problems.push_back(
                    "neither isLeft nor isRight is set: the lever never switches the junction");
        });
}

// Every move of the lever goes to Toggle, which reads the lever's value afresh (only its ends
// switch the junction), so the notification's own value is not needed.
void MDJunctionControl::start() {
    if (!turnSlider) return; // a junction without a lever keeps its scene setting
    const rd::Ref<MDJunctionControl> self(this);
    subscription_ = turnSlider->valueChanged.addListener([self](float) {
        if (MDJunctionControl* junction = self.get())
            rd::Lifecycle::dispatch(*junction, "Toggle", [junction] { junction->Toggle(); });
    });
}

void MDJunctionControl::onDestroy() {
    if (turnSlider && subscription_ != 0) turnSlider->valueChanged.removeListener(subscription_);
    subscription_ = 0;
}

// A right junction is switched for 2 s and then goes back by itself; a left one stays switched
// until the lever is pushed left again. Either way the lever springs back to the centre after 1 s.
void MDJunctionControl::Toggle() {
    if (isRight && turnSlider->value == 1) {
        UseJunction = !UseJunction;
        invoke("BackToPos", 2);
        invoke("BackToPosition", 1);
    }
    if (isLeft && turnSlider->value == -1) {
        UseJunction = !UseJunction;
        invoke("BackToPosition", 1);
    }
    if (isRight && turnSlider->value == -1) invoke("BackToPosition", 1);
    if (isLeft && turnSlider->value == 1) invoke("BackToPosition", 1);
}

void MDJunctionControl::BackToPosition() {
    turnSlider->setValue(0);
}

void MDJunctionControl::BackToPos() {
    UseJunction = !UseJunction;
}
