/*
 * Switches four panels in answer to three buttons. awake shows the splash panel, start connects
 * each button to its handler, and from then on the clicks drive the panels: yes swaps the question
 * for the list, while no and okay share one path back to the bare splash. The class keeps no state
 * of its own besides which panels are active.
 */
#include "game/menus/_CheckForList.h"

#include "platform/core/Lifecycle.h"
#include "platform/core/TypeRegistry.h"

RD_COMPONENT(_CheckForList) {
    type.field("splashPanel", &_CheckForList::splashPanel)
        .field("ParentPanel", &_CheckForList::ParentPanel)
        .field("AskingPanel", &_CheckForList::AskingPanel)
        .field("checkForListPanel", &_CheckForList::checkForListPanel)
        .field("yes", &_CheckForList::yes)
        .field("no", &_CheckForList::no)
        .field("okay", &_CheckForList::okay)
        .operation("OnYesBtnClick", &_CheckForList::OnYesBtnClick)
        .operation("OnNoBtnClick", &_CheckForList::OnNoBtnClick)
        .operation("OnOkayBtnClick", &_CheckForList::OnOkayBtnClick);
    type.check([](const _CheckForList& list, std::vector<std::string>& problems) {
        const std::pair<const char*, bool> required[] = {{"splashPanel", bool(list.splashPanel)},
                                                         {"ParentPanel", bool(list.ParentPanel)},
                                                         {"AskingPanel", bool(list.AskingPanel)},
                                                         {"checkForListPanel", bool(list.checkForListPanel)},
                                                         {"yes", bool(list.yes)},
                                                         {"no", bool(list.no)},
                                                         {"okay", bool(list.okay)}};
        // awake, start and the handlers use these references without testing them, so the scene
        // has to set all seven.
        for (const auto& [field, set] : required)
            if (!set) problems.push_back(std::string(field) + " is not set");
    });
}

void _CheckForList::awake() {
    splashPanel->setActive(true);
}

// The buttons reach the panel through its reference, so a click after it has gone does nothing.
void _CheckForList::start() {
    using Handler = void (_CheckForList::*)();
    const std::pair<rd::Button*, Handler> buttons[] = {{yes.get(), &_CheckForList::OnYesBtnClick},
                                                       {no.get(), &_CheckForList::OnNoBtnClick},
                                                       {okay.get(), &_CheckForList::OnOkayBtnClick}};
    // The init capture copies the handler into the listener, which outlives this loop and its
    // local array.
    for (const auto& [button, handler] : buttons)
        button->clicked.addListener([self = rd::Ref<_CheckForList>(this), handler = handler] {
            if (_CheckForList* list = self.get()) (list->*handler)();
        });
}

void _CheckForList::OnYesBtnClick() {
    // The parent and splash panels stay as they are; only the question gives way to the list.
    AskingPanel->setActive(false);
    checkForListPanel->setActive(true);
}

void _CheckForList::OnNoBtnClick() {
    showSplashOnly();
}

void _CheckForList::OnOkayBtnClick() {
    showSplashOnly();
}

void _CheckForList::showSplashOnly() {
    // Both inner panels are switched off as well as the parent, so the result is the same whether
    // the question or the list was open.
    AskingPanel->setActive(false);
    checkForListPanel->setActive(false);
    ParentPanel->setActive(false);
    splashPanel->setActive(true);
}
