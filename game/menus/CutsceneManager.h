#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

#include <memory>
#include <string>

// The intro film: it fades in, offers the skip button from 6 s on, fades out again at 37 s and
// goes on to "MainMenu" 38 s after it started; the skip button goes there at once. Either way the
// film's sound stops as the loading panel comes up, and the next scene loads once.
class CutsceneManager : public rd::Component {
public:
    rd::Ref<rd::UiImage> LoadingFiller;
    rd::Ref<rd::RectTransform> LoadingDailog;
    std::shared_ptr<rd::LoadOperation> asyncLevelLoad;
    rd::Ref<rd::GameObject> SkipBtn;
    rd::Ref<rd::AudioSource> au;

    void SkipBtnClick();
    rd::Routine Loading(std::string LevelName);

    void start() override;
    void fixedUpdate() override;

private:
    rd::Routine playFilm();
};
