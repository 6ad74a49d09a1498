#include "game/run/SetModeName.h"

#include "game/run/GameMode.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Label.h"

RD_COMPONENT(SetModeName) {}

void SetModeName::start() {
    auto* label = getComponent<rd::Label>();
    if (!label) return;
    switch (storedGameMode()) {
    case 0:
        label->text = "CAREER";
        break;
    case 1:
        label->text = "RACING";
        break;
    case 2:
        label->text = "ENDLESS";
        break;
    default:
        break; // any other value leaves the label as the scene has it
    }
}
