#pragma once

#include "platform/core/Component.h"

// A zone before a hurdle on the line: while anything is inside it, an on-screen button shows,
// and each press of it pushes the hurdle up and forward, off the track.
class RemoveHurdle : public rd::Component {
public:
    rd::Ref<rd::GameObject> Hurdle;    // the obstacle, with a dynamic Rigidbody
    rd::Ref<rd::GameObject> RemoveBtn; // the button bound to RemoveBtnClick

    void RemoveBtnClick();

    void onTriggerStay(rd::Collider& other) override;
    void onTriggerExit(rd::Collider& other) override;
};
