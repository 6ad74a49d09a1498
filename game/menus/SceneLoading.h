#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiImage.h"

#include <memory>
#include <string>

// How the scene controllers leave their scene by name: the loading panel goes up, the next scene
// loads in the background, and a fill image shows how far it has come. Each controller keeps the
// load's handle in a field of its own and passes in what differs:
//
//   MainMenu         routine   Loading(LevelName, asyncLevelLoad); its buttons show the panel first
//                    progress  showProgress(asyncLevelLoad, LoadingFiller, Bar::Raw)
//   TrainSelection,  routine   Loading(LevelName, asyncLevelLoad, &LoadingDailog->gameObject())
//   LevelSelection   progress  showProgress(asyncLevelLoad, LoadingFiller, Bar::Clamped)
//   CutsceneManager  routine   Loading(LevelName, asyncLevelLoad, &LoadingDailog->gameObject(), au)
//                    progress  as the selection screens
//   UIManager        routine   Loading(sceneName, asyncOperation, LoadingDialouge)
//                    progress  none
class SceneLoading {
public:
    // How the fill image shows the progress: as the load reports it (main menu, which looks the
    // image up on the filler's object at every step), or held within 0..1 (the others).
    enum class Bar { Raw, Clamped };

    // The loading routine: stop `audioToStop` (the cutscene's sound), switch `panel` on (left
    // empty by the main menu, whose buttons switch it on themselves), begin loading the scene in
    // the background into `handle` and wait for it. `handle` is the controller's own field: start
    // the routine on that controller, so that the routine ends with it. The only wait is the load
    // itself; by the time it completes, the new scene has replaced the controller. While the
    // scene is already on its way out (a second tap of the same button), it does nothing at all.
    static rd::Routine Loading(std::string sceneName, std::shared_ptr<rd::LoadOperation>& handle,
                               rd::Ref<rd::GameObject> panel = {}, rd::Ref<rd::AudioSource> audioToStop = {});

    // True once a load has been asked for and the scene has not been replaced yet: a button that
    // leaves the scene checks this before any of its own steps, so that a double tap changes
    // nothing twice ("CurrentLevel" raised once).
    static bool isLeaving(const std::shared_ptr<rd::LoadOperation>& handle);

    // The progress handler, for each physics step: nothing before a load has begun; a missing
    // fill image writes "Async not loaded!" and changes nothing.
    static void showProgress(const std::shared_ptr<rd::LoadOperation>& handle,
                             const rd::Ref<rd::UiImage>& filler, Bar bar);
    // The same for a progress value already read from the handle.
    static void showProgress(float progress, const rd::Ref<rd::UiImage>& filler, Bar bar);
};
