/*
 * Checks a header that copies name, picture and coins from the preferences into its widgets when
 * it starts. A test stores its values first, then calls addHeader() and runs a frame, since values
 * stored later are not picked up.
 */
#include "game/menus/StatsScript.h"

#include "platform/prefs/PreferenceStore.h"
#include "support/EngineFixture.h"

#include <string>

// The read-only profile header that other scenes carry: what was stored when the scene started.

class StatsScriptTest : public EngineFixture {
protected:
    StatsScript& addHeader() {
        load("Empty");
        auto& object = rd::GameObject::create("Header");
        // Inactive until the avatars and widgets are wired, so the component does not start on
        // empty fields.
        object.setActive(false);
        auto* stats = object.addComponent<StatsScript>();
        // Fills indices 0 to 5, so a stored avatar of 4 shows avatar_4 while 99 lies outside the
        // list.
        for (int i = 0; i < 6; ++i)
            stats->avatars.push_back(rd::Asset<rd::Sprite>::load("avatar_" + std::to_string(i)));
        stats->playerName = rd::GameObject::create("Name").addComponent<rd::Label>();
        stats->playerImage = rd::GameObject::create("Picture").addComponent<rd::UiImage>();
        // A picture that is none of the avatars, so a test can tell whether the header replaced
        // it.
        stats->playerImage->setSprite(rd::Asset<rd::Sprite>::load("splash_logo"));
        stats->CoinsText = rd::GameObject::create("Coins").addComponent<rd::Label>();
        object.setActive(true);
        return *stats;
    }
};

TEST_F(StatsScriptTest, ShowsTheSavedProfileAndTheBalanceOfWhenTheSceneStarted) {
    engine->prefs().setString("name", "Ada");
    engine->prefs().setInt("avatar", 4);
    engine->prefs().setInt("Coins", 1250);
    StatsScript& stats = addHeader();
    frames(1);
    EXPECT_EQ(stats.playerName->text, "Ada");
    EXPECT_EQ(stats.playerImage->sprite.name(), "avatar_4");
    EXPECT_EQ(stats.CoinsText->text, "1250");
    engine->prefs().setInt("Coins", 0);
    frames(1);
    EXPECT_EQ(stats.CoinsText->text, "1250") << "it shows the start's balance, nothing later";
}

TEST_F(StatsScriptTest, AnAvatarNotYetChosenKeepsTheScenesPictureAndAnEmptyNameReadsAsTheDefault) {
    // No name is stored either, so the same frame also covers the default name.
    engine->prefs().setInt("avatar", 99);
    StatsScript& stats = addHeader();
    frames(1);
    EXPECT_EQ(stats.playerImage->sprite.name(), "splash_logo");
    EXPECT_EQ(stats.playerName->text, "Player3245");
}
