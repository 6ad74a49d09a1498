#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

// A short checklist on the splash: a question panel whose yes shows the list, and whose no (or
// the list's okay) puts everything away and leaves the splash panel alone on the screen.
class _CheckForList : public rd::Component {
public:
    rd::Ref<rd::GameObject> splashPanel;
    rd::Ref<rd::GameObject> ParentPanel;
    rd::Ref<rd::GameObject> AskingPanel;
    rd::Ref<rd::GameObject> checkForListPanel;
    rd::Ref<rd::Button> yes;
    rd::Ref<rd::Button> no;
    rd::Ref<rd::Button> okay;

    void OnYesBtnClick();
    void OnNoBtnClick();
    void OnOkayBtnClick();

    void awake() override;
    void start() override;

private:
    void showSplashOnly();
};
