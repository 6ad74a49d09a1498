#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiImage.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The "LevelSelection" scene's controller: a mode screen (career, racing, endless) and a level
// screen with a paged list of level buttons per mode. A pick goes into the store at once
// ("CurrentMode" from 0, "CurrentLevel" from 0); the next buttons lead to the level scene.
class LevelSelection : public rd::Component {
public:
    std::shared_ptr<rd::LoadOperation> asyncLevelLoad;
    rd::Ref<rd::AudioSource> myAudio;
    rd::Ref<rd::UiImage> LoadingFiller;
    rd::Ref<rd::GameObject> LoadingDailog;
    std::vector<rd::Ref<rd::GameObject>> Modes; // child 1 of each: its highlight
    std::vector<rd::Ref<rd::GameObject>> levelBtns;
    std::vector<rd::Ref<rd::GameObject>> levelBtns2;
    int unlocklevels = 0;
    int unlocklevels2 = 0;
    rd::Ref<rd::GameObject> ModeSelectionScreen;
    rd::Ref<rd::GameObject> LevelSelectionScreen;
    std::vector<rd::Ref<rd::GameObject>> levelContent;
    std::vector<rd::Ref<rd::GameObject>> levelContent2;
    int index = 0; // the page on show, in both lists
    rd::Ref<rd::GameObject> LeftBtn;
    rd::Ref<rd::GameObject> RightBtn;
    rd::Ref<rd::GameObject> LeftBtn2;
    rd::Ref<rd::GameObject> RightBtn2;
    std::vector<rd::Ref<rd::GameObject>> LevelPanel; // 0 career, 1 racing
    rd::Ref<rd::GameObject> nextBtnMode;
    rd::Ref<rd::GameObject> nextBtnLevel;

    // Modes and levels are numbered from 1 here, as the buttons call them.
    void SelectMode(int ModeNo);
    void NextButtonModeClick();
    void SelectLevel(int levelNo);
    void NextButtonLevelClick();
    void PrevButton();
    void NextButton();
    void BackToMode();
    void BackToMenu();
    void PlayClickSound();
    void UpdateLevels();
    rd::Routine Loading(std::string LevelName);

    // How the level buttons look: their pressability and children 0 to 3 (plain face,
    // highlighted face, lock, shade), child 3 left alone where it does not say.
    struct ButtonLook {
        bool pressable;
        bool plainFace;
        bool highlightedFace;
        bool lock;
        enum class Shade { Unchanged, On, Off } shade;
    };
    static const ButtonLook kUnlockedAtStart;
    static const ButtonLook kHighestAtStart;
    static const ButtonLook kLocked;
    static const ButtonLook kUnlockedAfterPick;
    static const ButtonLook kPicked;
    static void setLook(rd::GameObject& button, const ButtonLook& look);

    static constexpr int kLevelsPerMode = 20;

    static void findProblems(const LevelSelection& screen, std::vector<std::string>& problems);

    void start() override;
    void fixedUpdate() override;

private:
    int storedHighest(std::string_view key, const std::vector<rd::Ref<rd::GameObject>>& buttons) const;
    void lockAbove(const std::vector<rd::Ref<rd::GameObject>>& buttons, int highest);
    void showPage(const std::vector<rd::Ref<rd::GameObject>>& pages, const rd::Ref<rd::GameObject>& left,
                  const rd::Ref<rd::GameObject>& right);
    int pageCount() const;
    bool leavingScene() const;
};
