#include "TrackLevelFixture.h"
#include "game/track/LevelFail.h"
#include "game/track/TrainCrash.h"
#include "game/ui/DistanceTravelled.h"

#include <gtest/gtest.h>

// The end of an endless run stores the metres shown and raises the best distance.
namespace {

class EndlessDistanceTest : public TrackLevelFixture {
protected:
    static constexpr rd::Vec3 kAside{-60, 0, 300};

    // Ends the run with the player's train in a fail volume or against an obstacle while the
    // counter shows `shown`, and waits past the crash's delay (3 s outside endless mode).
    void endRun(bool crash, int shown) {
        if (crash)
            volume<TrainCrash>("Untagged", kAside, {4, 6, 2}, false);
        else
            volume<LevelFail>("Untagged", kAside);
        rd::GameObject& train = strayBody("Player");
        runFor(0.5);
        DistanceTravelled::instance->totalDistance = static_cast<float>(shown);
        DistanceTravelled::instance->DistanceShown = shown;
        train.transform().setPosition(kAside);
        runFor(crash ? 3.2 : 0.2);
    }
};

struct RecordCase {
    bool crash;
    int mode;
    int best;
    int shown;
    int storedDistance;
    int storedBest;
};

TEST_F(EndlessDistanceTest, AnEndlessRunStoresItsDistanceAndRaisesOnlyALowerBest) {
    const RecordCase cases[] = {
        // A fail volume and a crash keep the same record.
        {false, kEndless, 40, 57, 57, 57},
        {false, kEndless, 80, 57, 57, 80},
        {false, kEndless, 57, 57, 57, 57},
        {true, kEndless, 40, 57, 57, 57},
        {true, kEndless, 80, 57, 57, 80},
        {true, kEndless, 0, 0, 0, 0},
        // Career and racing runs record nothing.
        {false, kCareer, 40, 57, 99, 40},
        {true, kRacing, 40, 57, 99, 40},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.crash ? "crash" : "fail") << ", mode " << c.mode << ", best "
                                        << c.best << ", shown " << c.shown);
        play(c.mode);
        auto& prefs = rd::PreferenceStore::current();
        prefs.setInt(DistanceTravelled::kRunKey, 99);
        prefs.setInt(DistanceTravelled::kBestKey, c.best);
        prefs.setInt("MaxDistance", 9); // a best of the earlier frame tally
        endRun(c.crash, c.shown);
        EXPECT_NE(panelShown(), "") << "the run has ended";
        EXPECT_EQ(prefs.getInt(DistanceTravelled::kRunKey), c.storedDistance);
        EXPECT_EQ(prefs.getInt(DistanceTravelled::kBestKey), c.storedBest);
        EXPECT_EQ(prefs.getInt("MaxDistance"), 9) << "the old tally is left as it was";
        EXPECT_EQ(DistanceTravelled::instance->record, c.mode < 2)
            << "an ended endless run stops the counter";
    }
}

TEST_F(EndlessDistanceTest, ACrashWritesTheDistanceToTheLogAndAFailVolumeDoesNot) {
    play(kEndless);
    endRun(false, 57);
    const std::size_t afterFail = logLines("Distance Travel:57"); // what the result panel writes
    play(kEndless);
    endRun(true, 57);
    EXPECT_EQ(logLines("Distance Travel:57"), afterFail + 1);
}

TEST_F(EndlessDistanceTest, AnEndlessLevelWithoutACounterStillEndsTheRun) {
    QuietLog quiet;
    play(kEndless);
    rd::GameObject::destroy(&object("/Counter"));
    frames(1, kStep);
    volume<LevelFail>("Untagged", kAside);
    rd::GameObject& train = strayBody("Player");
    runFor(0.5);
    train.transform().setPosition(kAside);
    runFor(0.1);
    EXPECT_EQ(panelShown(), "distance");
    EXPECT_EQ(rd::Log::countContaining("has no DistanceTravelled counter"), 1u);
}

} // namespace
