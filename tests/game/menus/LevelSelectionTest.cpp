/*
 * Drives the shipped level selection scene by clicking its buttons, then compares what is visible
 * and what is stored with what a player should get. Preferences that a test needs are written
 * before open(), and the controls are then found by their canvas path. lookOf() condenses a level
 * button into a Look to compare with one of four named looks, and leavingFor() names the scene
 * being loaded, if there is one. Stored levels count from zero while button names count from one,
 * so a stored 5 belongs to Level6.
 */
#include "game/menus/LevelSelection.h"

#include "ShippedMenuFixture.h"
#include "platform/core/Format.h"
#include "platform/services/AdMediation.h"
#include "platform/services/AdPlacement.h"
#include "platform/services/ServicesSystem.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

// The shipped mode and level screens: which level buttons open, how they look, what a pick
// stores and where the next and back buttons lead.

namespace {

const std::string kModes = "/Canvas/ModeScreen";
const std::string kLevels = "/Canvas/LevelScreen";

std::string levelButton(const char* panel, int level) {
    // Ten levels share a page and pages count from zero, so the level is lowered by one before the
    // division: level 10 gives 9 / 10 = page 0, and level 11 gives 10 / 10 = page 1.
    return rd::format("{}/{}/Pages/Page{}/Level{}", kLevels, panel, (level - 1) / 10, level);
}

// Pressable, then children 0 to 3 on or off.
struct Look {
    // The order matters, because the four constants below and lookOf() fill these fields by
    // position.
    bool pressable, face, highlight, lock, shade;
    bool operator==(const Look&) const = default;
};
// GoogleTest prints both sides of a failed EXPECT_EQ through this operator. It stands in the same
// namespace as Look so that argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const Look& l) {
    return out << "{pressable " << l.pressable << ", face " << l.face << ", highlight " << l.highlight
               << ", lock " << l.lock << ", shade " << l.shade << "}";
}
constexpr Look kPlain{true, true, false, false, false};
// The highlight replaces the face, so child 0 goes off as child 1 comes on. The shaded look
// instead keeps the face and adds child 3.
constexpr Look kHighlighted{true, false, true, false, false};
constexpr Look kLocked{false, false, false, true, false};
constexpr Look kShaded{true, true, false, false, true};

} // namespace

class LevelSelectionTest : public ShippedMenuFixture {
protected:
    // Finds the component anew at each call and dereferences it unchecked, so a scene must have
    // been opened first.
    static LevelSelection& screen() { return *object("/Selection").getComponent<LevelSelection>(); }
    static Look lookOf(const std::string& path) {
        // Reads each child's own flag, not whether it can be seen, so the look can be tested while
        // the level screen or the button's page is hidden.
        const rd::GameObject& b = object(path);
        return {pressable(b), b.child(0).activeSelf(), b.child(1).activeSelf(), b.child(2).activeSelf(),
                b.child(3).activeSelf()};
    }
    static std::string leavingFor() {
        // A missing load becomes an empty name, so a test can compare the result without a null
        // check of its own.
        const auto& load = screen().asyncLevelLoad;
        return load ? load->sceneName() : "";
    }
};

TEST_F(LevelSelectionTest, AFreshInstallOpensTheFirstLevelOfEachModeWithTheFirstCareerButtonHighlighted) {
    open("LevelSelection");
    EXPECT_TRUE(active(kModes));
    EXPECT_FALSE(active(kLevels));
    EXPECT_EQ(lookOf(levelButton("Career", 1)), kHighlighted);
    // The highlight goes to the career list alone when the scene opens. The first racing button is
    // open but plain.
    EXPECT_EQ(lookOf(levelButton("Racing", 1)), kPlain);
    for (int level = 2; level <= 20; ++level) {
        EXPECT_EQ(lookOf(levelButton("Career", level)), kLocked) << level;
        EXPECT_EQ(lookOf(levelButton("Racing", level)), kLocked) << level;
    }
    EXPECT_EQ(rd::Log::countContaining("outside"), 0u);
}

// A store edited by hand may hold anything: the lists open what they hold, with one line per key.
TEST_F(LevelSelectionTest, StoredHighestLevelsOpenTheButtonsUpToThemAndNoFurtherThanTheLists) {
    struct Case {
        // The stored values come first, then the zero-based positions expected after limiting them
        // to 0 to 19. For example 25 becomes 19 and -4 becomes 0, with one error line each, while
        // 19 is the last valid position and gives none.
        int career, racing;
        int careerOpen, racingOpen;
        std::size_t errorLines;
    };
    const Case cases[] = {
        {5, 2, 5, 2, 0}, {19, 19, 19, 19, 0}, {25, 19, 19, 19, 1}, {3, -4, 3, 0, 1}, {99, 40, 19, 19, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(rd::format("stored {} and {}", c.career, c.racing));
        // The error lines are counted over the whole history, so lines from the previous case
        // would be added to this one.
        rd::Log::clearHistory();
        QuietLog quiet;
        setPref("UnlockedLevels", c.career);
        setPref("UnlockedLevels2", c.racing);
        open("LevelSelection");
        EXPECT_EQ(screen().unlocklevels, c.careerOpen);
        EXPECT_EQ(screen().unlocklevels2, c.racingOpen);
        for (int i = 0; i < 20; ++i) {
            // Button i + 1 stands at position i, so a stored 5 opens positions 0 to 5, which are
            // the buttons Level1 to Level6.
            EXPECT_EQ(pressable(object(levelButton("Career", i + 1))), i <= c.careerOpen) << i;
            EXPECT_EQ(pressable(object(levelButton("Racing", i + 1))), i <= c.racingOpen) << i;
        }
        // The highest open career button is the highlighted one: a stored 99 is limited to 19 and
        // highlights Level20.
        EXPECT_EQ(lookOf(levelButton("Career", c.careerOpen + 1)), kHighlighted);
        EXPECT_EQ(rd::Log::countContaining("outside the 20 level buttons"), c.errorLines);
    }
}

TEST_F(LevelSelectionTest, AModeButtonStoresItsModeFromZeroAndShowsItsPanel) {
    struct Case {
        const char* button;
        int storedMode;
        bool career, racing;
    };
    // Endless has no level list, so both panels are expected off for it.
    const Case cases[] = {
        {"Career", 0, true, false}, {"Racing", 1, false, true}, {"Endless", 2, false, false}};
    open("LevelSelection");
    EXPECT_FALSE(active(kModes + "/Next"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        click(kModes + "/" + c.button);
        EXPECT_EQ(pref("CurrentMode"), c.storedMode);
        // Picking a mode must also unmark the one before it, so all three buttons are checked
        // after each click.
        for (const char* mode : {"Career", "Racing", "Endless"})
            EXPECT_EQ(object(kModes + "/" + mode).child(1).activeSelf(), std::string(mode) == c.button)
                << mode;
        // The level screen is still hidden at this point, so only the panel's own flag can tell
        // which list was chosen.
        EXPECT_EQ(object(kLevels + "/Career").activeSelf(), c.career);
        EXPECT_EQ(object(kLevels + "/Racing").activeSelf(), c.racing);
        EXPECT_TRUE(active(kModes + "/Next"));
    }
}

TEST_F(LevelSelectionTest, EndlessGoesStraightToTheLevelSceneAndKeepsTheStoredLevel) {
    // A value other than zero, so that a reset of the level would show in the last check.
    setPref("CurrentLevel", 5);
    open("LevelSelection");
    click(kModes + "/Endless");
    click(kModes + "/Next");
    EXPECT_EQ(leavingFor(), "GamePlay");
    EXPECT_TRUE(active("/Canvas/LoadingPanel"));
    EXPECT_FALSE(active(kLevels));
    EXPECT_EQ(pref("CurrentLevel"), 5);
}

TEST_F(LevelSelectionTest, PickingALevelMarksTheSamePositionInBothListsAndStoresItFromZero) {
    // A stored 4 opens career buttons 1 to 5 and a stored 1 opens racing buttons 1 and 2. Both
    // expected lists below run one button further, to the first locked one.
    setPref("UnlockedLevels", 4);
    setPref("UnlockedLevels2", 1);
    open("LevelSelection");
    click(kModes + "/Career");
    click(kModes + "/Next");
    EXPECT_TRUE(active(kLevels));
    EXPECT_FALSE(active(kModes));
    EXPECT_FALSE(active(kLevels + "/Next"));

    click(levelButton("Career", 2));
    EXPECT_EQ(pref("CurrentLevel"), 1);
    EXPECT_TRUE(active(kLevels + "/Next"));
    EXPECT_TRUE(screen().myAudio->isPlaying());
    const std::vector<Look> career = {kShaded, kHighlighted, kShaded, kShaded, kShaded, kLocked};
    // The click was in the career list, yet the second racing button is highlighted too. Open
    // buttons that were not picked turn shaded and locked ones stay locked.
    const std::vector<Look> racing = {kShaded, kHighlighted, kLocked};
    for (std::size_t i = 0; i < career.size(); ++i)
        EXPECT_EQ(lookOf(levelButton("Career", static_cast<int>(i) + 1)), career[i]) << i;
    for (std::size_t i = 0; i < racing.size(); ++i)
        EXPECT_EQ(lookOf(levelButton("Racing", static_cast<int>(i) + 1)), racing[i]) << i;

    click(kLevels + "/Next");
    EXPECT_EQ(leavingFor(), "GamePlay");
}

// Two taps on an arrow in one frame: the second finds the end of the list reached.
TEST_F(LevelSelectionTest, PageArrowsStepThroughThePagesAndNeverPastTheEnds) {
    open("LevelSelection");
    click(kModes + "/Career");
    click(kModes + "/Next");
    const std::string career = kLevels + "/Career";
    EXPECT_FALSE(active(career + "/Left"));
    EXPECT_TRUE(active(career + "/Right"));
    EXPECT_TRUE(active(career + "/Pages/Page0"));

    LevelSelection& s = screen();
    // Called on the component itself, with no frame in between, to stand for two taps in one
    // frame. With twenty levels on two pages the index goes from 0 to 1 and must stay there.
    s.NextButton();
    s.NextButton();
    EXPECT_EQ(s.index, 1);
    EXPECT_FALSE(active(career + "/Pages/Page0"));
    EXPECT_TRUE(active(career + "/Pages/Page1"));
    EXPECT_TRUE(active(career + "/Left"));
    EXPECT_FALSE(active(career + "/Right"));
    // The racing panel is hidden while career is chosen, so the page's own flag is read.
    EXPECT_TRUE(object(kLevels + "/Racing/Pages/Page1").activeSelf())
        << "the racing list follows the shared index";

    s.PrevButton();
    s.PrevButton();
    EXPECT_EQ(s.index, 0);
    EXPECT_TRUE(active(career + "/Pages/Page0"));
    EXPECT_FALSE(active(career + "/Left"));
}

TEST_F(LevelSelectionTest, BackButtonsLeadToTheModeScreenTheTrainShopAndTheMenuEachOnce) {
    open("LevelSelection");
    click(kModes + "/Career");
    click(kModes + "/Next");
    click(kLevels + "/Back");
    EXPECT_TRUE(active(kModes));
    EXPECT_FALSE(active(kLevels));
    EXPECT_EQ(leavingFor(), "");

    click(kModes + "/Back");
    // Kept for the comparison at the end: the taps on Back and Home that follow must leave this
    // same load in place, still bound for the train shop.
    const auto first = screen().asyncLevelLoad;
    click(kModes + "/Back");
    click(kModes + "/Home");
    EXPECT_EQ(leavingFor(), "TrainSelection");
    EXPECT_EQ(screen().asyncLevelLoad, first) << "a second tap loads a second time";
}

// The selection scene's interstitial waits until the player has been in a level once.
TEST_F(LevelSelectionTest, TheSelectionInterstitialShowsOnlyOnceThePlayerHasBeenInALevel) {
    rd::AdMediation& ads = rd::ServicesSystem::ads();
    for (int played : {0, 1}) {
        SCOPED_TRACE(played);
        ads.initialise("", true, true, rd::AdMediation::Store::GooglePlay);
        // The check at the end of the round reads showingAd(), so an ad still up from before must
        // not be mistaken for a new one.
        ads.closeShowingAd();
        // An ad may take several frames to arrive, so it is asked for again on each frame, up to
        // 1000 times. The assertion after the loop makes sure that a missing interstitial in the
        // first round comes from the menu's rule and not from an empty stock.
        for (int i = 0; i < 1000 && !ads.isInterstitialAvailable(rd::AdPlacement::SelectionScene); ++i) {
            ads.requestInterstitialLoad();
            frames(1);
        }
        ASSERT_TRUE(ads.isInterstitialAvailable(rd::AdPlacement::SelectionScene));
        setPref("SkipFirst", played);
        open("LevelSelection");
        const auto& showing = ads.showingAd();
        // The null test must come first, and both kind and placement are compared so that another
        // ad on screen does not count.
        const bool interstitial = showing && showing->kind == rd::AdMediation::AdKind::Interstitial &&
                                  showing->placement == rd::AdPlacement::SelectionScene;
        EXPECT_EQ(interstitial, played == 1);
    }
}
