/*
 * Tests the shared routine that leaves one scene for another, with a small button standing in for
 * the game's own callers. The caller owns the load handle: the routine fills it, isLeaving() reads
 * it to turn away further taps, and showProgress() copies its progress to a fill image. Most steps
 * of the routine run within startRoutine() itself, so the tests can check the handle and the panel
 * straight after it. The parameterised cases at the end pass plain numbers to showProgress() and
 * need no load.
 */
#include "game/menus/SceneLoading.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/EngineFixture.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A level's result panel in small: its next-level button raises "CurrentLevel" and leaves for
// the level scene through the loading routine, unless the scene is already on its way out.
class NextLevelButton : public rd::Component {
public:
    rd::Ref<rd::GameObject> panel;
    // Filled in by the loading routine and read again at the next tap, so it has to live as long
    // as the button.
    std::shared_ptr<rd::LoadOperation> asyncOperation;

    void NextLevel() {
        // Has to come before the preference is raised: if only the routine refused the second tap,
        // the load would stay single but the level would go up twice.
        if (SceneLoading::isLeaving(asyncOperation)) return;
        auto& prefs = rd::PreferenceStore::current();
        prefs.setInt("CurrentLevel", prefs.getInt("CurrentLevel") + 1);
        startRoutine(SceneLoading::Loading("Empty", asyncOperation, panel));
    }
};

// Notes whether the cutscene's sound still played when the loading panel came up.
class PanelWatcher : public rd::Component {
public:
    rd::Ref<rd::AudioSource> sound;
    bool soundPlayedWhenShown = false;
    // Runs at the moment the panel is switched on, so it catches the order of the steps, which a
    // check afterwards could not see.
    void onEnable() override { soundPlayedWhenShown = sound && sound->isPlaying(); }
};

} // namespace

class SceneLoadingTest : public EngineFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, because loading a scene and creating objects need its
        // engine.
        EngineFixture::SetUp();
        load("Empty");
        controller = &rd::GameObject::create("Controller").addComponent<NextLevelButton>()->gameObject();
        panel = &rd::GameObject::create("LoadingDialouge");
        // Starts hidden, so a test can tell whether the routine brought it up.
        panel->setActive(false);
        button().panel = panel;
        filler = rd::GameObject::create("LoadingFiller").addComponent<rd::UiImage>();
        // A value that no test expects from a load, so any write to the image shows.
        filler->fillAmount = kUntouched;
    }

    NextLevelButton& button() { return *controller->getComponent<NextLevelButton>(); }

    static constexpr float kUntouched = 0.42f;
    rd::GameObject* controller = nullptr;
    rd::GameObject* panel = nullptr;
    rd::UiImage* filler = nullptr;
};

TEST_F(SceneLoadingTest, ShowsThePanelThenReplacesTheSceneWithTheNamedOne) {
    // The object is destroyed with its scene, so its pointer cannot be used afterwards. The id can
    // still be looked up and then finds nothing.
    rd::ObjectId oldController = controller->id();
    button().NextLevel();
    EXPECT_TRUE(panel->activeSelf());
    auto operation = button().asyncOperation;
    ASSERT_NE(operation, nullptr);
    EXPECT_EQ(operation->sceneName(), "Empty");
    ASSERT_TRUE(framesUntilLoaded(operation));
    EXPECT_FALSE(operation->failed());
    EXPECT_EQ(rd::Object::find(oldController), nullptr) << "the controller went with its scene";
}

TEST_F(SceneLoadingTest, ADoubleTapLoadsTheSceneOnceAndRaisesTheLevelOnce) {
    engine->prefs().setInt("CurrentLevel", 4);
    button().NextLevel();
    // A copy of the shared handle keeps the operation alive after the button that owned it has
    // gone with the scene.
    auto first = button().asyncOperation;
    button().NextLevel();
    frames(1);
    // A tap on a later frame, while the scene is still loading: the load may have finished
    // within that one frame, and then the button has gone with its scene.
    if (!first->isDone()) {
        button().NextLevel();
        EXPECT_EQ(button().asyncOperation, first);
    }
    // From 4 to 5 once, although the button was tapped two or three times.
    EXPECT_EQ(engine->prefs().getInt("CurrentLevel"), 5);
    ASSERT_TRUE(framesUntilLoaded(first));
    EXPECT_FALSE(first->failed()) << "a second load would have cancelled the first";
}

TEST_F(SceneLoadingTest, TheRoutineItselfIgnoresASecondRequestWhileTheSceneLeaves) {
    std::shared_ptr<rd::LoadOperation> handle;
    controller->getComponent<NextLevelButton>()->startRoutine(SceneLoading::Loading("Empty", handle));
    auto first = handle;
    // Started past the button's own guard, with another scene and a panel, so each step that was
    // wrongly taken would show: in the handle, on the panel or in the scene that ends up active.
    controller->getComponent<NextLevelButton>()->startRoutine(SceneLoading::Loading("Keeper", handle, panel));
    EXPECT_EQ(handle, first);
    EXPECT_FALSE(panel->activeSelf()) << "the ignored request did none of its steps";
    ASSERT_TRUE(framesUntilLoaded(first));
    EXPECT_EQ(engine->scenes().activeSceneName(), "Empty");
}

TEST_F(SceneLoadingTest, AnUnknownSceneIsOneErrorAndTheButtonWorksAgain) {
    QuietLog quiet;
    std::shared_ptr<rd::LoadOperation> handle;
    button().startRoutine(SceneLoading::Loading("NoSuchScene", handle));
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(handle->failed());
    // A failed load leaves a handle that is not null, so isLeaving() must look at its state.
    // Otherwise the button would stay dead after one bad scene name.
    EXPECT_FALSE(SceneLoading::isLeaving(handle));
    EXPECT_EQ(rd::Log::countContaining("cannot load scene 'NoSuchScene'"), 1u);
    frames(2);
    // The routine must end after the failure rather than wait for a load that will never finish.
    EXPECT_EQ(button().runningRoutineCount(), 0u);
    button().NextLevel();
    EXPECT_TRUE(SceneLoading::isLeaving(button().asyncOperation));
}

TEST_F(SceneLoadingTest, ASceneLoadedAtOnceAlsoCountsAsLeaving) {
    EXPECT_FALSE(SceneLoading::isLeaving(nullptr));
    engine->scenes().loadScene("Empty"); // a restart, asked for this frame
    // There is no handle here, so the answer comes from the scene system's own pending load. The
    // button then stops at its guard and its handle stays empty.
    EXPECT_TRUE(SceneLoading::isLeaving(nullptr));
    button().NextLevel();
    EXPECT_EQ(button().asyncOperation, nullptr);
}

TEST_F(SceneLoadingTest, TheCutsceneSoundStopsBeforeThePanelComesUp) {
    auto& cutscene = rd::GameObject::create("Cutscene");
    auto* au = cutscene.addComponent<rd::AudioSource>();
    au->clip = rd::Asset<rd::AudioClip>(
        rd::AudioClip::fromFloat("theme", 8000, std::vector<float>(8000, 0.1f)), "theme");
    // Looping keeps the sound from ending by itself, so only the routine can have stopped it.
    au->loop = true;
    au->Play();
    auto* watcher = panel->addComponent<PanelWatcher>();
    watcher->sound = au;
    // Starts as true, so the false expected at the end also proves that the panel was really
    // switched on and onEnable() ran.
    watcher->soundPlayedWhenShown = true;
    std::shared_ptr<rd::LoadOperation> handle;
    button().startRoutine(SceneLoading::Loading("Empty", handle, panel, au));
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(au->isPlaying());
    EXPECT_FALSE(watcher->soundPlayedWhenShown);
}

TEST_F(SceneLoadingTest, WithoutAPanelToShowTheCallersPanelIsLeftAlone) {
    std::shared_ptr<rd::LoadOperation> handle;
    button().startRoutine(SceneLoading::Loading("Empty", handle));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_NE(handle, nullptr);
}

TEST_F(SceneLoadingTest, BeforeAnyLoadTheFillImageIsLeftUntouched) {
    // A null operation means that no load has begun: neither way of showing progress may touch the
    // image or log an error.
    for (auto bar : {SceneLoading::Bar::Raw, SceneLoading::Bar::Clamped})
        SceneLoading::showProgress(nullptr, filler, bar);
    EXPECT_FLOAT_EQ(filler->fillAmount, kUntouched);
    EXPECT_EQ(rd::Log::countContaining("Async not loaded!"), 0u);
}

TEST_F(SceneLoadingTest, TheFillImageFollowsTheLoadAsItGoes) {
    button().NextLevel();
    auto operation = button().asyncOperation;
    SceneLoading::showProgress(operation, filler, SceneLoading::Bar::Clamped);
    // No frame passes between the two readings, so the image must hold exactly the operation's
    // progress.
    EXPECT_FLOAT_EQ(filler->fillAmount, operation->progress());
}

TEST_F(SceneLoadingTest, AMissingFillImageIsReportedAtEveryStepAndTheLoadGoesOn) {
    rd::Ref<rd::UiImage> gone;
    button().NextLevel();
    for (auto bar : {SceneLoading::Bar::Raw, SceneLoading::Bar::Clamped})
        SceneLoading::showProgress(button().asyncOperation, gone, bar);
    // One line for each of the two calls. The missing image is reported but does not stop the
    // load.
    EXPECT_EQ(rd::Log::countContaining("Async not loaded!"), 2u);
    EXPECT_TRUE(SceneLoading::isLeaving(button().asyncOperation));
}

struct ProgressCase {
    // Also used as the test's name suffix, so it may hold only letters, digits and underscores.
    const char* name;
    SceneLoading::Bar bar;
    float progress;
    float shown;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const ProgressCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SceneLoadingProgress : public SceneLoadingTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(SceneLoadingProgress, ShowsTheProgressRawInTheMainMenuAndClampedElsewhere) {
    const ProgressCase& c = GetParam();
    SceneLoading::showProgress(c.progress, filler, c.bar);
    EXPECT_FLOAT_EQ(filler->fillAmount, c.shown);
}

// Both ways get the same three inputs. Raw passes -0.5 and 1.7 on unchanged, Clamped turns them
// into 0 and 1, and 0.3 comes through both as it is.
INSTANTIATE_TEST_SUITE_P(
    SceneLoading, SceneLoadingProgress,
    ::testing::Values(ProgressCase{"RawWithinRange", SceneLoading::Bar::Raw, 0.3f, 0.3f},
                      ProgressCase{"RawBelowZero", SceneLoading::Bar::Raw, -0.5f, -0.5f},
                      ProgressCase{"RawAboveOne", SceneLoading::Bar::Raw, 1.7f, 1.7f},
                      ProgressCase{"ClampedWithinRange", SceneLoading::Bar::Clamped, 0.3f, 0.3f},
                      ProgressCase{"ClampedBelowZero", SceneLoading::Bar::Clamped, -0.5f, 0.0f},
                      ProgressCase{"ClampedAboveOne", SceneLoading::Bar::Clamped, 1.7f, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });
