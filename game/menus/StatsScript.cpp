/*
 * Copies the stored profile and coin balance into the labels and the image. start calls Refresh
 * once, and Refresh is also registered as an operation, so it can run again after the store
 * changes.
 */
#include "game/menus/StatsScript.h"

#include "game/menus/ProfilePictures.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PreferenceStore.h"

#include <string>

RD_COMPONENT(StatsScript) {
    type.field("avatars", &StatsScript::avatars)
        .field("playerName", &StatsScript::playerName)
        .field("playerImage", &StatsScript::playerImage)
        .field("CoinsText", &StatsScript::CoinsText)
        .operation("Refresh", &StatsScript::Refresh);
    type.check([](const StatsScript& stats, std::vector<std::string>& problems) {
        // Refresh uses these three references without testing them, so the scene has to set each
        // one.
        if (!stats.playerName) problems.push_back("playerName names no Label");
        if (!stats.playerImage) problems.push_back("playerImage names no Image");
        if (!stats.CoinsText) problems.push_back("CoinsText names no Label");
        if (stats.avatars.empty()) problems.push_back("avatars lists no pictures");
    });
}

void StatsScript::start() {
    Refresh();
}

// A screen that spends coins (the train shop's buy button) shows the new balance at once.
void StatsScript::Refresh() {
    auto& prefs = rd::PreferenceStore::current();
    playerName->setText(ProfilePictures::shownName());
    // A null picture means there is none for the stored index, and the current sprite stays.
    if (const auto* picture = ProfilePictures::pictureAt(avatars, prefs.getInt("avatar")))
        playerImage->setSprite(*picture);
    CoinsText->setText(std::to_string(prefs.getInt("Coins")));
}
