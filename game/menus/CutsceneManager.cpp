/*
 * Plays a timed film as one routine and then moves on to the menu scene. The film's routine and
 * the skip button both end in Loading, which gives the shared asyncLevelLoad to SceneLoading, and
 * fixedUpdate reads that same member to fill the progress bar. The scene must hold a
 * my_fade_manger by then, because the routine uses it without a test.
 */
#include "game/menus/CutsceneManager.h"

#include "game/menus/SceneLoading.h"
#include "game/ui/my_fade_manger.h"
#include "platform/core/TypeRegistry.h"

RD_COMPONENT(CutsceneManager) {
    type.field("LoadingFiller", &CutsceneManager::LoadingFiller)
        .field("LoadingDailog", &CutsceneManager::LoadingDailog)
        .field("SkipBtn", &CutsceneManager::SkipBtn)
        .field("au", &CutsceneManager::au)
        .operation("SkipBtnClick", &CutsceneManager::SkipBtnClick)
        .operation("Loading", &CutsceneManager::Loading);
    type.check([](const CutsceneManager& film, std::vector<std::string>& problems) {
        const std::pair<const char*, bool> required[] = {{"LoadingFiller", bool(film.LoadingFiller)},
                                                         {"LoadingDailog", bool(film.LoadingDailog)},
                                                         {"SkipBtn", bool(film.SkipBtn)},
                                                         {"au", bool(film.au)}};
        for (const auto& [field, set] : required)
            if (!set) problems.push_back(std::string(field) + " is not set");
        if (!my_fade_manger::instance) problems.push_back("the scene has no my_fade_manger to fade the film");
    });
}

namespace {
constexpr const char* kMenu = "MainMenu";
my_fade_manger& fader() {
    return *my_fade_manger::instance;
}
} // namespace

void CutsceneManager::start() {
    startRoutine(playFilm());
}

// Each wait counts from the end of the one before, so changing one moves all later steps: 0 + 6 +
// 31 puts the closing fade at 37 s. The fader's names describe its cover, not the film: FadeOut
// uncovers the picture and FadeIn hides it.
rd::Routine CutsceneManager::playFilm() {
    fader().FadeIn(0.5f);
    co_await rd::waitSeconds(0);
    fader().FadeOut(6);
    co_await rd::waitSeconds(6);
    SkipBtn->setActive(true);
    co_await rd::waitSeconds(31);
    fader().FadeIn(1);
    co_await rd::waitSeconds(1);
    startRoutine(Loading(kMenu));
}

void CutsceneManager::SkipBtnClick() {
    startRoutine(Loading(kMenu));
}

rd::Routine CutsceneManager::Loading(std::string LevelName) {
    // SceneLoading takes the panel as an object, so the RectTransform's owner is passed, or null
    // when the field is not set.
    rd::Ref<rd::GameObject> panel = LoadingDailog ? &LoadingDailog->gameObject() : nullptr;
    return SceneLoading::Loading(std::move(LevelName), asyncLevelLoad, panel, au);
}

void CutsceneManager::fixedUpdate() {
    SceneLoading::showProgress(asyncLevelLoad, LoadingFiller, SceneLoading::Bar::Clamped);
}
