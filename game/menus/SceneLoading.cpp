/*
 * Loads a scene in the background and reports on it through a handle the caller owns. Loading
 * fills that handle, and isLeaving and showProgress read it, so callers must pass the same one to
 * all three.
 */
#include "game/menus/SceneLoading.h"

#include "platform/core/Log.h"

#include <algorithm>

rd::Routine SceneLoading::Loading(std::string sceneName, std::shared_ptr<rd::LoadOperation>& handle,
                                  rd::Ref<rd::GameObject> panel, rd::Ref<rd::AudioSource> audioToStop) {
    if (isLeaving(handle)) co_return;
    if (audioToStop) audioToStop->Stop();
    if (panel) panel->setActive(true);
    handle = rd::SceneManager::current().loadSceneAsync(sceneName);
    co_await rd::waitForLoad(handle);
}

bool SceneLoading::isLeaving(const std::shared_ptr<rd::LoadOperation>& handle) {
    const bool loading = handle && !handle->isDone();
    // A pending switch counts too, even when this handle is null or already done.
    return loading || rd::SceneManager::current().hasPendingSwitch();
}

void SceneLoading::showProgress(const std::shared_ptr<rd::LoadOperation>& handle,
                                const rd::Ref<rd::UiImage>& filler, Bar bar) {
    if (!handle) return;
    showProgress(handle->progress(), filler, bar);
}

void SceneLoading::showProgress(float progress, const rd::Ref<rd::UiImage>& filler, Bar bar) {
    // The main menu finds the image on the filler's object at each step.
    rd::UiImage* image = filler.get();
    // An empty filler skips the lookup and ends in the log line below.
    if (image && bar == Bar::Raw) image = image->getComponent<rd::UiImage>();
    if (!image) {
        rd::Log::info("Async not loaded!");
        return;
    }
    // A progress of 1.2 is written as 1.2 by Raw and as 1 by Clamped.
    image->fillAmount = bar == Bar::Raw ? progress : std::clamp(progress, 0.0f, 1.0f);
}
