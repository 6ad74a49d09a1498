/*
 * Drives the mode and level screens and stores the picks under CurrentMode and CurrentLevel, both
 * counted from 0. start reads the highest opened level of each of the two lists and sets the
 * buttons' looks; a pick then repaints the opened buttons, and the arrows turn the page. Both
 * lists share one page index, so UpdateLevels has to follow each change of it. The ways out go
 * through Loading, which gives asyncLevelLoad to SceneLoading; fixedUpdate reads it for the
 * progress bar, and leavingScene tests it to ignore further taps.
 */
#include "game/menus/LevelSelection.h"

#include "game/menus/SceneLoading.h"
#include "game/services/Vexlo_GameManager.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/ServicesSystem.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <utility>

RD_COMPONENT(LevelSelection) {
    type.field("myAudio", &LevelSelection::myAudio)
        .field("LoadingFiller", &LevelSelection::LoadingFiller)
        .field("LoadingDailog", &LevelSelection::LoadingDailog)
        .field("Modes", &LevelSelection::Modes)
        .field("levelBtns", &LevelSelection::levelBtns)
        .field("levelBtns2", &LevelSelection::levelBtns2)
        .field("unlocklevels", &LevelSelection::unlocklevels)
        .field("unlocklevels2", &LevelSelection::unlocklevels2)
        .field("ModeSelectionScreen", &LevelSelection::ModeSelectionScreen)
        .field("LevelSelectionScreen", &LevelSelection::LevelSelectionScreen)
        .field("levelContent", &LevelSelection::levelContent)
        .field("levelContent2", &LevelSelection::levelContent2)
        .field("index", &LevelSelection::index)
        .field("LeftBtn", &LevelSelection::LeftBtn)
        .field("RightBtn", &LevelSelection::RightBtn)
        .field("LeftBtn2", &LevelSelection::LeftBtn2)
        .field("RightBtn2", &LevelSelection::RightBtn2)
        .field("LevelPanel", &LevelSelection::LevelPanel)
        .field("nextBtnMode", &LevelSelection::nextBtnMode)
        .field("nextBtnLevel", &LevelSelection::nextBtnLevel);
    type.operation("SelectMode", &LevelSelection::SelectMode)
        .operation("NextButtonModeClick", &LevelSelection::NextButtonModeClick)
        .operation("SelectLevel", &LevelSelection::SelectLevel)
        .operation("NextButtonLevelClick", &LevelSelection::NextButtonLevelClick)
        .operation("PrevButton", &LevelSelection::PrevButton)
        .operation("NextButton", &LevelSelection::NextButton)
        .operation("BackToMode", &LevelSelection::BackToMode)
        .operation("BackToMenu", &LevelSelection::BackToMenu)
        .operation("PlayClickSound", &LevelSelection::PlayClickSound)
        .operation("UpdateLevels", &LevelSelection::UpdateLevels)
        .operation("Loading", &LevelSelection::Loading);
    type.check(&LevelSelection::findProblems);
}

using Shade = LevelSelection::ButtonLook::Shade;
// The looks differ in how they treat the shade. At the start an opened button keeps the shade the
// scene gave it; after a pick the opened buttons are shaded and the picked one is not, which sets
// it apart.
const LevelSelection::ButtonLook LevelSelection::kUnlockedAtStart{true, true, false, false, Shade::Unchanged};
const LevelSelection::ButtonLook LevelSelection::kHighestAtStart{true, false, true, false, Shade::Off};
const LevelSelection::ButtonLook LevelSelection::kLocked{false, false, false, true, Shade::Unchanged};
const LevelSelection::ButtonLook LevelSelection::kUnlockedAfterPick{true, true, false, false, Shade::On};
const LevelSelection::ButtonLook LevelSelection::kPicked{true, false, true, false, Shade::Off};

namespace {

constexpr int kModes = 3; // career, racing, endless; endless has no level panel
constexpr int kLevelPanels = 2;
constexpr int kButtonChildren = 4;

// An unset field is skipped, so callers need no test of their own.
void switchTo(const rd::Ref<rd::GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

// Buttons 0 up to and including `highest` of a list.
template <class F>
void forUnlocked(const std::vector<rd::Ref<rd::GameObject>>& buttons, int highest, F&& each) {
    // The size limit ends the loop early for a short or empty list, and an unset entry is passed
    // over.
    for (int i = 0; i <= highest && i < static_cast<int>(buttons.size()); ++i)
        if (buttons[static_cast<std::size_t>(i)]) each(*buttons[static_cast<std::size_t>(i)]);
}

// A position outside the list or an unset entry does nothing, so start can pass a level even when
// the list is empty.
void lookAt(const std::vector<rd::Ref<rd::GameObject>>& buttons, int at,
            const LevelSelection::ButtonLook& look) {
    if (at >= 0 && at < static_cast<int>(buttons.size()) && buttons[static_cast<std::size_t>(at)])
        LevelSelection::setLook(*buttons[static_cast<std::size_t>(at)], look);
}

// Climbs from the object itself to the root, whose parent is null, so an object counts as within
// itself and any depth of nesting is accepted.
bool isWithin(const rd::GameObject& object, const rd::GameObject& ancestor) {
    for (const rd::GameObject* o = &object; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

// A list of level buttons and its pages: a button at every level, each pressable with its four
// looks, each on one page, and at least two pages, since the right arrow shows on page 0.
void checkLevelList(std::string_view buttonsField, const std::vector<rd::Ref<rd::GameObject>>& buttons,
                    std::string_view pagesField, const std::vector<rd::Ref<rd::GameObject>>& pages,
                    std::vector<std::string>& problems) {
    if (buttons.size() != LevelSelection::kLevelsPerMode)
        problems.push_back(rd::format("{} holds {} buttons for the {} levels of its mode", buttonsField,
                                      buttons.size(), LevelSelection::kLevelsPerMode));
    if (pages.size() < 2)
        problems.push_back(
            rd::format("{} holds {} pages: the right arrow shows on page 0, so it needs at least 2",
                       pagesField, pages.size()));
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const rd::GameObject* button = buttons[i].get();
        if (!button) {
            problems.push_back(rd::format("{} entry {} names no object", buttonsField, i));
            // The checks below read through the pointer, so an empty entry ends here with its one
            // message.
            continue;
        }
        if (!button->getComponent<rd::Button>())
            problems.push_back(rd::format("{} entry {} {} has no Button", buttonsField, i, button->path()));
        if (button->childCount() < kButtonChildren)
            problems.push_back(
                rd::format("{} entry {} {} has {} children, not the {} looks (face, highlight, lock, "
                           "shade)",
                           buttonsField, i, button->path(), button->childCount(), kButtonChildren));
        const bool onAPage =
            std::any_of(pages.begin(), pages.end(), [button](const rd::Ref<rd::GameObject>& page) {
                return page && isWithin(*button, *page);
            });
        if (!onAPage)
            problems.push_back(rd::format("{} entry {} {} is on none of the pages of {}", buttonsField, i,
                                          button->path(), pagesField));
    }
}

} // namespace

// Adds a message for each fault and goes on, so one run can list several. The screen is const here
// and is just inspected.
void LevelSelection::findProblems(const LevelSelection& screen, std::vector<std::string>& problems) {
    const std::pair<const char*, bool> required[] = {
        {"LoadingFiller", bool(screen.LoadingFiller)},
        {"LoadingDailog", bool(screen.LoadingDailog)},
        {"ModeSelectionScreen", bool(screen.ModeSelectionScreen)},
        {"LevelSelectionScreen", bool(screen.LevelSelectionScreen)},
        {"LeftBtn", bool(screen.LeftBtn)},
        {"RightBtn", bool(screen.RightBtn)},
        {"LeftBtn2", bool(screen.LeftBtn2)},
        {"RightBtn2", bool(screen.RightBtn2)},
        {"nextBtnMode", bool(screen.nextBtnMode)},
        {"nextBtnLevel", bool(screen.nextBtnLevel)}};
    for (const auto& [field, set] : required)
        if (!set) problems.push_back(rd::format("{} is not set", field));
    if (!screen.gameObject().getComponent<rd::AudioSource>())
        problems.push_back("the controller's object has no AudioSource for the click sound");
    if (screen.Modes.size() != kModes)
        problems.push_back(rd::format("Modes holds {} buttons, not the {} of career, racing and endless",
                                      screen.Modes.size(), kModes));
    // Child 1 is the highlight that SelectMode switches on and off; a mode without it is still
    // selectable but shows no highlight.
    for (std::size_t i = 0; i < screen.Modes.size(); ++i)
        if (!screen.Modes[i] || screen.Modes[i]->childCount() < 2)
            problems.push_back(rd::format("Modes entry {} has no child 1 to highlight it", i));
    if (screen.LevelPanel.size() != kLevelPanels)
        problems.push_back(rd::format("LevelPanel holds {} panels, not the career and the racing one",
                                      screen.LevelPanel.size()));
    checkLevelList("levelBtns", screen.levelBtns, "levelContent", screen.levelContent, problems);
    checkLevelList("levelBtns2", screen.levelBtns2, "levelContent2", screen.levelContent2, problems);
    if (screen.levelContent.size() != screen.levelContent2.size())
        problems.push_back(
            rd::format("levelContent holds {} pages and levelContent2 {}: the two lists share their "
                       "page index",
                       screen.levelContent.size(), screen.levelContent2.size()));
}

void LevelSelection::setLook(rd::GameObject& button, const ButtonLook& look) {
    if (rd::Button* press = button.getComponent<rd::Button>()) press->interactable = look.pressable;
    // Pressability is set before this test, so a button that lacks some of its looks can still be
    // opened or locked.
    if (button.childCount() < kButtonChildren) return;
    button.child(0).setActive(look.plainFace);
    button.child(1).setActive(look.highlightedFace);
    button.child(2).setActive(look.lock);
    // Unchanged leaves child 3 alone, so a shade switched by an earlier pick stays until a look
    // with On or Off comes.
    if (look.shade != Shade::Unchanged) button.child(3).setActive(look.shade == Shade::On);
}

void LevelSelection::start() {
    // Replaces whatever the field held with the source on this object, or with none.
    myAudio = getComponent<rd::AudioSource>();
    // Both levels must be read before the looks are set and before UpdateLevels locks the rest,
    // since those steps take them as their limits.
    unlocklevels = storedHighest("UnlockedLevels", levelBtns);
    unlocklevels2 = storedHighest("UnlockedLevels2", levelBtns2);
    if (LevelPanel.size() > 1) switchTo(LevelPanel[1], false);
    index = 0;
    // This paints the highest button plain as well, and the career list's highlight follows below;
    // in the reverse order the loop would wipe the highlight out.
    forUnlocked(levelBtns, unlocklevels, [](rd::GameObject& button) { setLook(button, kUnlockedAtStart); });
    forUnlocked(levelBtns2, unlocklevels2, [](rd::GameObject& button) { setLook(button, kUnlockedAtStart); });
    // The career panel is switched on in the scene (its screen may still be hidden behind the modes).
    if (!LevelPanel.empty() && LevelPanel[0] && LevelPanel[0]->activeSelf())
        lookAt(levelBtns, unlocklevels, kHighestAtStart);
    auto& services = Vexlo_Plugin::GameManager::Instance();
    services.GameAnalyticeEventStart("Level Selection");
    // No interstitial is shown while SkipFirst is 0.
    if (rd::PreferenceStore::current().getInt("SkipFirst") != 0) services.showInterstitial(1);
    rd::ServicesSystem::device().setSleepTimeout(rd::DeviceServices::kNeverSleep);
    // Locks the buttons above the levels read earlier and shows page 0, so it needs both the
    // levels and index in place.
    UpdateLevels();
}

// The store is a file on the player's disk: a highest level beyond the buttons opens every
// button there is, and one below the first opens the first, with one error line naming the key.
int LevelSelection::storedHighest(std::string_view key,
                                  const std::vector<rd::Ref<rd::GameObject>>& buttons) const {
    const int stored = rd::PreferenceStore::current().getInt(key);
    const int last = static_cast<int>(buttons.size()) - 1;
    // With ten buttons, a stored 14 gives index 9, reported as level 10, and a stored -3 gives
    // index 0. With no buttons last is -1; the inner max lifts the upper bound to 0, because
    // std::clamp requires that it is not below the lower one.
    const int highest = std::clamp(stored, 0, std::max(last, 0));
    // The stored value is not corrected, so the message comes back at each start until something
    // else writes the key.
    if (highest != stored)
        rd::Log::error(
            rd::format("{}: \"{}\" holds {}, outside the {} level buttons; level {} is the highest "
                       "opened instead",
                       describe(), key, stored, buttons.size(), highest + 1));
    return highest;
}

// Works from the members alone, so repeating it without a change gives the same locks and pages.
// It touches no opened button, which lets a highlight survive the turning of pages.
void LevelSelection::UpdateLevels() {
    lockAbove(levelBtns, unlocklevels);
    lockAbove(levelBtns2, unlocklevels2);
    showPage(levelContent, LeftBtn, RightBtn);
    showPage(levelContent2, LeftBtn2, RightBtn2);
}

void LevelSelection::lockAbove(const std::vector<rd::Ref<rd::GameObject>>& buttons, int highest) {
    // Begins one past the highest opened button: with highest 9 and ten buttons there is no pass
    // and nothing is locked.
    for (int i = highest + 1; i < static_cast<int>(buttons.size()); ++i)
        lookAt(buttons, i, kLocked);
}

void LevelSelection::showPage(const std::vector<rd::Ref<rd::GameObject>>& pages,
                              const rd::Ref<rd::GameObject>& left, const rd::Ref<rd::GameObject>& right) {
    // All pages go off before one goes on, so the page shown before does not stay visible beneath
    // the new one.
    for (const auto& page : pages)
        switchTo(page, false);
    if (index >= 0 && index < static_cast<int>(pages.size()))
        switchTo(pages[static_cast<std::size_t>(index)], true);
    // With three pages, index 0 shows the right arrow, index 1 both and index 2 the left one. Page
    // 0 does not look at the number of pages, so it has to be handled before the general case.
    if (index == 0) {
        switchTo(left, false);
        switchTo(right, true);
        return;
    }
    switchTo(left, true);
    switchTo(right, index != static_cast<int>(pages.size()) - 1);
}

// Modes count from 1 here and from 0 in the store: mode 2 lights Modes[1], shows LevelPanel[1] and
// stores CurrentMode 1, while mode 3 stores 2 and shows no panel. A number out of range is logged
// and changes nothing. The old highlights and panels are switched off first, so the former pick
// does not stay lit.
void LevelSelection::SelectMode(int ModeNo) {
    if (ModeNo < 1 || ModeNo > static_cast<int>(Modes.size())) {
        rd::Log::error(rd::format("{}: there is no mode {}", describe(), ModeNo));
        return;
    }
    for (const auto& mode : Modes)
        if (mode && mode->childCount() > 1) mode->child(1).setActive(false);
    for (const auto& panel : LevelPanel)
        switchTo(panel, false);
    const rd::Ref<rd::GameObject>& picked = Modes[static_cast<std::size_t>(ModeNo - 1)];
    if (picked && picked->childCount() > 1) picked->child(1).setActive(true);
    if ((ModeNo == 1 || ModeNo == 2) && ModeNo - 1 < static_cast<int>(LevelPanel.size()))
        switchTo(LevelPanel[static_cast<std::size_t>(ModeNo - 1)], true);
    rd::PreferenceStore::current().setInt("CurrentMode", ModeNo - 1);
    // Shown after the mode is stored, because NextButtonModeClick goes by the stored value.
    switchTo(nextBtnMode, true);
}

void LevelSelection::NextButtonModeClick() {
    if (leavingScene()) return;
    // A stored 2 is endless, which has no levels to pick, so it skips the level screen and leaves
    // CurrentLevel as it was.
    if (rd::PreferenceStore::current().getInt("CurrentMode") >= 2) {
        startRoutine(Loading("GamePlay"));
        return;
    }
    switchTo(ModeSelectionScreen, false);
    switchTo(LevelSelectionScreen, true);
    // index is kept from an earlier visit, so the level screen opens on the page it was left on.
    UpdateLevels();
}

// Both lists show the pick at the same position, whichever mode is chosen.
void LevelSelection::SelectLevel(int levelNo) {
    // Level 5 becomes index 4, in both lists and in CurrentLevel. The limit is the shorter list,
    // so that the position exists in both.
    const int a = levelNo - 1;
    if (a < 0 || a >= static_cast<int>(std::min(levelBtns.size(), levelBtns2.size()))) {
        rd::Log::error(rd::format("{}: there is no level {}", describe(), levelNo));
        return;
    }
    PlayClickSound();
    // The opened buttons are all reset before the pick is painted. This clears the former pick,
    // and the other way round the loop would paint over the new one.
    forUnlocked(levelBtns, unlocklevels, [](rd::GameObject& button) { setLook(button, kUnlockedAfterPick); });
    lookAt(levelBtns, a, kPicked);
    forUnlocked(levelBtns2, unlocklevels2,
                [](rd::GameObject& button) { setLook(button, kUnlockedAfterPick); });
    lookAt(levelBtns2, a, kPicked);
    rd::PreferenceStore::current().setInt("CurrentLevel", a);
    switchTo(nextBtnLevel, true);
}

// The level is not passed along here: SelectLevel has already put it in the store as CurrentLevel.
void LevelSelection::NextButtonLevelClick() {
    if (leavingScene()) return;
    startRoutine(Loading("GamePlay"));
}

// The arrows hide at the ends of the lists; a second tap in the frame that hid one finds the
// end already reached and leaves the page as it is.
void LevelSelection::PrevButton() {
    if (index <= 0) return;
    --index;
    UpdateLevels();
}

void LevelSelection::NextButton() {
    // With three pages, index 2 gives 3 >= 3 and the tap does nothing; with no pages 1 >= 0 stops
    // it too.
    if (index + 1 >= pageCount()) return;
    ++index;
    UpdateLevels();
}

// The page index serves both lists, so it stays within the shorter one.
int LevelSelection::pageCount() const {
    // Lists of 3 and 2 pages give 2, so the third page of the longer one is not reached.
    return static_cast<int>(std::min(levelContent.size(), levelContent2.size()));
}

// Swaps the screens and leaves index and the stored picks alone.
void LevelSelection::BackToMode() {
    switchTo(ModeSelectionScreen, true);
    switchTo(LevelSelectionScreen, false);
}

void LevelSelection::BackToMenu() {
    if (leavingScene()) return;
    PlayClickSound();
    startRoutine(Loading("TrainSelection"));
}

void LevelSelection::PlayClickSound() {
    // start fills myAudio, and without a source the click is silent while the rest of the action
    // goes on.
    if (myAudio) myAudio->Play();
}

rd::Routine LevelSelection::Loading(std::string LevelName) {
    // Builds SceneLoading's routine and returns it; the callers pass it to startRoutine.
    return SceneLoading::Loading(std::move(LevelName), asyncLevelLoad, LoadingDailog);
}

void LevelSelection::fixedUpdate() {
    // Called at each fixed step, whether or not a load has begun.
    SceneLoading::showProgress(asyncLevelLoad, LoadingFiller, SceneLoading::Bar::Clamped);
}

// NextButtonModeClick, NextButtonLevelClick and BackToMenu ask this first, so a second tap during
// a load does not start another one.
bool LevelSelection::leavingScene() const {
    return SceneLoading::isLeaving(asyncLevelLoad);
}
