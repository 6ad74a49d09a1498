/*
 * Drives the player's or the rival's wagon through signal, crossing and sound volumes and checks
 * which of them respond to which train. Signals answer only to the rival, the crossing mark and
 * the sound only to the player's wagon. Results are read from the lamps, from the static
 * `isCrossing`, from the current TrainCarManager and from the audio source.
 */
#include "TrackSideFixture.h"
#include "game/track/CrossAvoid.h"
#include "game/track/PlaySound.h"
#include "game/track/Signal.h"
#include "game/train/TrainCarManager.h"
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Signals that computer-driven trains switch, the crossing mark and the sound volume.
namespace {

class SignalAndCrossingTest : public TrackSideFixture {
protected:
    // Both volumes switch the same pair of lamps and the tag gives each its role: the one at 40
    // turns them red, the one at 80 green again. In between, `isCrossing` is true.
    void placeSignal() {
        for (auto [tag, z] : {std::pair{"SignalOn", 40.0f}, std::pair{"SignalOff", 80.0f}}) {
            auto& signal = volume<Signal>(tag, {3, 0, z}, {14, 6, 2});
            signal.red = &object("/Lamps/Red");
            signal.green = &object("/Lamps/Green");
        }
    }
    // Exactly one lamp may be lit; both or neither gives "wrong", so a half-switched signal shows
    // up in the recorded sequence.
    static std::string lamps() {
        const bool red = active("/Lamps/Red");
        const bool green = active("/Lamps/Green");
        return red == green ? "wrong" : red ? "red" : "green";
    }
};

struct SignalCase {
    const char* wagon;
    std::vector<std::string> lamps;
    std::vector<bool> crossing;
};

TEST_F(SignalAndCrossingTest, OnlyAComputerDrivenTrainTurnsTheSignalRedAndBackToGreen) {
    const SignalCase cases[] = {
        {"/PlayerWagon", {"green"}, {false}},
        {"/RivalWagon", {"green", "red", "green"}, {false, true, false}},
    };
    for (const SignalCase& c : cases) {
        SCOPED_TRACE(c.wagon);
        load("TrackSide");
        // The flag is static and survives the scene load, so a value left by an earlier run has to
        // be cleared by hand.
        Signal::isCrossing = false;
        placeSignal();
        // The signals put the lamps in their starting state in this frame, before the first
        // reading.
        frames(1, kStep);
        std::vector<std::string> seen{lamps()};
        std::vector<bool> crossing{Signal::isCrossing};
        drive(c.wagon, 20);
        // Only changes are noted, so the number of frames does not matter. The run ends at 100,
        // well behind the second volume.
        runUntil([&] {
            if (lamps() != seen.back()) seen.push_back(lamps());
            if (Signal::isCrossing != crossing.back()) crossing.push_back(Signal::isCrossing);
            return object(c.wagon).transform().position().z > 100;
        });
        EXPECT_EQ(seen, c.lamps) << "the lamps start at green whatever the scene built";
        EXPECT_EQ(crossing, c.crossing);
    }
}

TEST_F(SignalAndCrossingTest, ThePlayersTrainAtACrossingMarksTheLastCarMade) {
    for (const char* wagon : {"/RivalWagon", "/PlayerWagon"}) {
        SCOPED_TRACE(wagon);
        load("TrackSide");
        rd::Log::clearHistory();
        volume<CrossAvoid>("Untagged", {3, 0, 40}, {14, 6, 2});
        drive(wagon, 20);
        ASSERT_TRUE(driveTo(wagon, 60));
        const bool player = std::string(wagon) == "/PlayerWagon";
        // The scene's current car is the one that registered last, and the crossing marks that
        // one.
        EXPECT_EQ(TrainCarManager::instance.get(), &component<TrainCarManager>("/LastCar"));
        EXPECT_EQ(TrainCarManager::instance->isCrossed, player);
        EXPECT_EQ(logLines("WORKING"), 0u);
    }
}

TEST_F(SignalAndCrossingTest, ASoundVolumePlaysForThePlayersTrainOnly) {
    for (const char* wagon : {"/RivalWagon", "/PlayerWagon"}) {
        SCOPED_TRACE(wagon);
        load("TrackSide");
        auto& volumeSound = volume<PlaySound>("Untagged", {3, 0, 40}, {14, 6, 2});
        // The volume plays the source on its own object, so it is added there.
        auto* sound = volumeSound.gameObject().addComponent<rd::AudioSource>();
        sound->clip = rd::Asset<rd::AudioClip>::load("signal");
        drive(wagon, 20);
        // 40 is the middle of the volume, so the sound is checked soon after entry, while it
        // should still be running.
        ASSERT_TRUE(driveTo(wagon, 40));
        EXPECT_EQ(sound->isPlaying(), std::string(wagon) == "/PlayerWagon");
    }
}

} // namespace
