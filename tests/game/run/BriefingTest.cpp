/*
 * Plays levels through the run fixture and samples the mission label, the intro shots and the
 * voice channel at chosen game times. The tests start the briefing routines by hand once the intro
 * is skipped, so time counts from a known moment. typeAndWatch() steps the clock in small frames
 * and copies the label's text at each moment. The expected moments lie just before or after a
 * change, so a late or early step shows up as a wrong text or a wrong shot.
 */
#include "LevelRunFixture.h"
#include "game/run/LevelStats.h"
#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// The mission briefing: the intro shots, the typed instruction and the voice-overs.
namespace {

class BriefingTest : public LevelRunFixture {
protected:
    static rd::Label& missionLabel() {
        return *object("/Canvas/MissionBox/MissionText").getComponent<rd::Label>();
    }
    // The typing sound comes from an audio source on the label's own object. The channel's play
    // count goes up by one with each restart, so it tells how many characters have been typed.
    static std::uint64_t typingTicks() {
        return object("/Canvas/MissionBox/MissionText")
            .getComponent<rd::AudioSource>()
            ->channel()
            ->playCount();
    }
    // Types `text` and returns what the label shows at each of `moments` (game seconds after
    // the typing began).
    std::vector<std::string> typeAndWatch(const std::string& text, const std::vector<double>& moments) {
        // The start is read before the routine starts, so the moments include the wait before the
        // first character.
        const double began = rd::Time::time();
        run().startRoutine(run().Typer(text));
        std::vector<std::string> shown;
        for (const double at : moments) {
            // The small tolerance keeps a rounding error in the summed frame times from adding one
            // frame too many. The moments must ascend, because the clock is not turned back.
            while (rd::Time::time() < began + at - 1e-9)
                frames(1, kStep);
            shown.push_back(missionLabel().text);
        }
        return shown;
    }
};

TEST_F(BriefingTest, TheInstructionAppearsAtTwentyFiveCharactersPerSecond) {
    play({});
    skipIntro();
    EXPECT_EQ(run().runningRoutineCount(), 0u);
    // One character takes 1/25 = 0.04 s, and the wait comes first: nothing at 0.03, "G" from 0.04,
    // "Go" from 0.08.
    const auto shown = typeAndWatch("Go", {0.03, 0.05, 0.07, 0.09});
    EXPECT_EQ(shown, (std::vector<std::string>{"", "G", "G", "Go"}));
    EXPECT_EQ(typingTicks(), 2u) << "each character restarts the typing sound";
    EXPECT_EQ(run().runningRoutineCount(), 1u);
    runFor(0.04);
    EXPECT_EQ(run().runningRoutineCount(), 0u) << "the routine ends 0.04 s after the last character";
}

TEST_F(BriefingTest, ACharacterOfSeveralBytesAppearsWhole) {
    play({});
    skipIntro();
    // 'Z' one byte, 'ü' two, '✓' three, the rail emoji four.
    const auto shown = typeAndWatch("Z\u00fc\u2713\U0001F686", {0.05, 0.09, 0.13, 0.17});
    EXPECT_EQ(shown, (std::vector<std::string>{"Z", "Z\u00fc", "Z\u00fc\u2713", "Z\u00fc\u2713\U0001F686"}));
    // The text has 1 + 2 + 3 + 4 = 10 bytes but four characters, so stepping by bytes would tick
    // ten times and show broken characters in between.
    EXPECT_EQ(typingTicks(), 4u);
}

TEST_F(BriefingTest, TheWholeInstructionIsLaidOutBeforeItsFirstCharacterShows) {
    play({});
    skipIntro();
    missionLabel().text = "Mission: ";
    const auto shown = typeAndWatch("Stop at Ashby", {0.05});
    EXPECT_EQ(shown.back(), "Mission: S");
    EXPECT_EQ(missionLabel().layoutText, "Mission: Stop at Ashby") << "so no word moves as the rest is typed";
}

TEST_F(BriefingTest, TypingAddsToWhatTheLabelShows) {
    play({});
    skipIntro();
    missionLabel().text = "Mission: ";
    const auto shown = typeAndWatch("Up", {0.1});
    EXPECT_EQ(shown.back(), "Mission: Up");
}

TEST_F(BriefingTest, ALevelWithoutShotsTypesAtOnceAndShowsThePauseButton) {
    play({});
    skipIntro();
    run().startRoutine(run().LevelAnims());
    // No frame has run since the routine was started, so the button must appear before the
    // routine's first wait.
    EXPECT_TRUE(active("/Canvas/PauseButton"));
    runFor(0.05);
    EXPECT_EQ(missionLabel().text, "D");
    // This brings the time to 0.85 s. The instruction has 20 characters and is complete after 20 ×
    // 0.04 = 0.80 s.
    runFor(0.8);
    EXPECT_EQ(missionLabel().text, "Drive to the station");
}

TEST_F(BriefingTest, IntroShotsShowOneAfterAnotherForTheirTimesBeforeTheTyping) {
    play({.mode = 1, .level = 1});
    skipIntro();
    run().startRoutine(run().LevelAnims());
    struct Moment {
        double at;
        bool stage, wide, close, pause;
        const char* text;
    };
    // The first shot lasts until 0.5 s and the second until 1.5 s; the samples lie 0.01 s on
    // either side of each change. Typing starts at 1.5 s, so its first character is there by 1.54
    // s.
    const Moment moments[] = {
        {0.00, true, true, false, false, ""},  {0.49, true, true, false, false, ""},
        {0.51, true, false, true, false, ""},  {1.49, true, false, true, false, ""},
        {1.51, false, false, false, true, ""}, {1.55, false, false, false, true, "D"},
    };
    const double began = rd::Time::time();
    for (const Moment& m : moments) {
        while (rd::Time::time() < began + m.at - 1e-9)
            frames(1, kStep);
        SCOPED_TRACE(testing::Message() << m.at << " s");
        EXPECT_EQ(active("/Levels/Racing/Level1/Stage"), m.stage);
        EXPECT_EQ(active("/Levels/Racing/Level1/Stage/Wide"), m.wide);
        EXPECT_EQ(active("/Levels/Racing/Level1/Stage/Close"), m.close);
        EXPECT_EQ(active("/Canvas/PauseButton"), m.pause);
        EXPECT_EQ(missionLabel().text, m.text);
    }
}

TEST_F(BriefingTest, AShotWithoutATimeIsReportedAndPassesAtOnce) {
    QuietLog quiet;
    play({.mode = 1, .level = 1});
    skipIntro();
    // The list of times is now one shorter than the list of shots. The second shot, index 1, has
    // no time, while the first keeps its 0.5 s.
    run().levelStats->scenesTime.pop_back();
    run().startRoutine(run().LevelAnims());
    runFor(0.52);
    EXPECT_EQ(rd::Log::countContaining("/Levels/Racing/Level1 has no time in scenesTime for intro shot 1"),
              1u);
    EXPECT_FALSE(active("/Levels/Racing/Level1/Stage/Close"));
    EXPECT_TRUE(active("/Canvas/PauseButton")) << "the briefing goes on";
}

// One row of the voice-over table; an empty string in `heard` means that the tick passed in
// silence.
struct VoiceCase {
    const char* name;
    std::vector<std::string> clips;
    bool brakeOnFirstTick;
    std::vector<std::string> heard; // at the ticks 15, 30, 45 and 60 s after the start
};

TEST_F(BriefingTest, AVoiceOverEveryFifteenSecondsNeverRepeatsTheLastOne) {
    // With two clips, not repeating the last one leaves a single choice, so the order is fixed. A
    // tick skipped for braking does not use up a clip: "click" still comes first afterwards.
    const VoiceCase cases[] = {
        {"two clips alternate, clip 1 first", {"coin", "click"}, false, {"click", "coin", "click", "coin"}},
        {"no voice-over while braking", {"coin", "click"}, true, {"", "click", "coin", "click"}},
        {"one clip plays every time", {"coin"}, false, {"coin", "coin", "coin", "coin"}},
        {"no clips, nothing", {}, false, {"", "", "", ""}},
    };
    for (const VoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        play({}, [&] {
            run().VOs.clear();
            for (const auto& name : c.clips)
                run().VOs.push_back(rd::Asset<rd::AudioClip>::load(name));
        });
        auto& throttle = *object("/Canvas/Throttle").getComponent<rd::Slider>();
        const auto& shots = object("/Voice").getComponent<rd::AudioSource>()->channel()->oneShots();
        std::vector<std::string> heard;
        for (int tick = 1; tick <= 4; ++tick) {
            if (tick == 1 && c.brakeOnFirstTick) throttle.setValue(-1);
            // Coarse steps cover the long wait, and fine ones the last moments, so that the checks
            // land 0.02 s before and after the tick.
            runUntilGameTime(15.0 * tick - 0.1, 0.04);
            runUntilGameTime(15.0 * tick - 0.02, 0.01);
            EXPECT_TRUE(shots.empty()) << "nothing before tick " << tick;
            runUntilGameTime(15.0 * tick + 0.02, 0.01);
            heard.push_back(shots.empty() ? "" : shots.back().clip->name());
            EXPECT_LE(shots.size(), 1u);
            // Letting go of the brake here limits it to the first tick.
            throttle.setValue(0);
        }
        EXPECT_EQ(heard, c.heard);
    }
}

} // namespace
