/*
 * Exercises the train shop in its shipped scene: browsing, stats, prices, buying, leaving and the
 * two cameras. Tests store coins and prices before open(), because the shop takes them up as the
 * scene starts, then move with browseTo() and tap or call the shop directly. A stored price of 0
 * marks a bought train, and both the list position and the price key identify a train, though
 * their numbers differ: position 1 keeps its price under TPrice3. The last test repeats a buy in a
 * child process whose store cannot grow.
 */
#include "game/menus/TrainSelection.h"

#include "ShippedMenuFixture.h"
#include "game/menus/CamFollow.h"
#include "platform/core/Format.h"
#include "platform/core/Math.h"
#include "platform/ui/Slider.h"

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

// The shipped train shop: browsing, the stats and the price of the train on show, buying with
// coins and playing with a bought train.

namespace {

// Train on show, with the price it is sold at in the shipped shop.
constexpr int kFreeTrain = 0;
constexpr int kSecondTrain = 1;
// Position of the eighth train, where the Next arrow disappears; it has to follow the length of
// the shipped list.
constexpr int kLastTrain = 7;

// Also used on Euler angles, which it compares as plain triples without wrapping at a full turn.
float distance(rd::Vec3 a, rd::Vec3 b) {
    const rd::Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

} // namespace

class TrainSelectionTest : public ShippedMenuFixture {
protected:
    // Fetched from the active scene on each call, so nothing stale is used after a test opens the
    // scene a second time.
    static TrainSelection& shop() { return *object("/Shop").getComponent<TrainSelection>(); }
    // A position outside the list throws from at(), and a negative one becomes a huge index and
    // throws as well.
    static TrainAttributes& train(int i) { return shop().Trains.at(static_cast<std::size_t>(i)); }
    // Moves forward only and does nothing when the shop is already at or past the position. The
    // position must not exceed kLastTrain, since the loop ends only once it is reached.
    static void browseTo(int position) {
        while (shop().current < position)
            click("/Canvas/Next");
    }
    // Play replaces both the buy button and the price panel, so all three are checked to catch a
    // half-switched screen.
    static bool unlockedLooks() {
        return active("/Canvas/Play") && !active("/Canvas/Buy") && !active("/Canvas/PricePanel");
    }
    // The name goes into the path, so "Speed" reads the slider at /Canvas/Stats/Speed_Bar.
    static float bar(const char* name) {
        return object(rd::format("/Canvas/Stats/{}_Bar", name)).getComponent<rd::Slider>()->value;
    }
};

TEST_F(TrainSelectionTest, TheListRisesInPriceFromAFreeFirstTrainAndNumbersTheDailyRewardTrains) {
    open("TrainSelection");
    ASSERT_EQ(shop().Trains.size(), 8u);
    EXPECT_EQ(train(kFreeTrain).TrainPrice, 0);
    for (int i = 1; i < 8; ++i)
        EXPECT_GT(train(i).TrainPrice, train(i - 1).TrainPrice) << i;
    // The daily reward gives away trains 2, 6 and 7: the steamer, the electric and the express.
    EXPECT_EQ(train(2).TrainNumber, 2);
    EXPECT_EQ(train(6).TrainNumber, 6);
    EXPECT_EQ(train(7).TrainNumber, 7);
    // Compares each train with those before it, 28 pairs for eight trains. Two trains with one
    // number would share a stored price, so buying one would unlock the other.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < i; ++j)
            EXPECT_NE(train(i).TrainNumber, train(j).TrainNumber) << i << " and " << j << " share a price";
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(train(i).PlayerObject.get(), &object(rd::format("/PlayerTrains/Train{}", i)))
            << "position " << i << " drives the same train in the level scene";
}

TEST_F(TrainSelectionTest, OpensOnTheFirstTrainWhateverWasChosenAndItsFreeTrainWritesNoPrice) {
    // A choice from an earlier visit, stored before the scene opens, to show that the shop does
    // not start from it.
    setPref("currentPlayer", 3);
    open("TrainSelection");
    EXPECT_EQ(shop().current, 0);
    EXPECT_EQ(shop().activeTrain.get(), train(0).PlayerObject.get());
    EXPECT_TRUE(unlockedLooks());
    EXPECT_EQ(text("/Canvas/PricePanel/Price"), "0");
    EXPECT_FALSE(active("/Canvas/Prev"));
    EXPECT_TRUE(active("/Canvas/Next"));
    EXPECT_FALSE(rd::PreferenceStore::current().hasKey(train(0).priceKey()));
    // Called directly because the buy button is hidden for a free train; even then no price may be
    // written.
    shop().BuyBtnClick();
    EXPECT_FALSE(rd::PreferenceStore::current().hasKey(train(0).priceKey())) << "buy on a free train";
}

TEST_F(TrainSelectionTest, EachTrainShowsItsNameStatsAndPoseAndTheArrowsHideAtTheEnds) {
    open("TrainSelection");
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(rd::format("train {}", i));
        browseTo(i);
        const TrainAttributes& t = train(i);
        EXPECT_TRUE(t.NameContainer->activeSelf());
        for (int j = 0; j < 8; ++j) {
            if (j != i) {
                EXPECT_FALSE(train(j).NameContainer->activeSelf()) << j;
            }
        }
        EXPECT_EQ(t.NameText->text, t.TrainName);
        // Stats run up to 100 and the bars up to 1, so a stat of 80 fills 0.8 of its bar.
        EXPECT_FLOAT_EQ(bar("Speed"), t.Speed / 100.0f);
        EXPECT_FLOAT_EQ(bar("Handling"), t.Handling / 100.0f);
        EXPECT_FLOAT_EQ(bar("Grip"), t.Grip / 100.0f);
        EXPECT_FLOAT_EQ(bar("Brake"), t.Brake / 100.0f);
        EXPECT_EQ(text("/Canvas/PricePanel/Price"), std::to_string(t.TrainPrice));
        // The expected rotation goes through a quaternion and back, so both sides use the same
        // form of angles; equal rotations can otherwise be written with different numbers.
        EXPECT_LT(distance(shop().Cam->transform().eulerAngles(),
                           rd::eulerFromQuat(rd::quatFromEuler(t.CameraRot))),
                  1e-3f)
            << "the camera turns at once";
        EXPECT_EQ(active("/Canvas/Prev"), i > 0);
        EXPECT_EQ(active("/Canvas/Next"), i < kLastTrain);
    }
    // Two taps in the frame that hid the arrow: the list ends where it ends.
    shop().NextBtnClick();
    EXPECT_EQ(shop().current, kLastTrain);
    while (shop().current > 0)
        click("/Canvas/Prev");
    shop().PrevBtnClick();
    EXPECT_EQ(shop().current, 0);
}

// 5 % of the way left each frame, whatever the frame's length.
TEST_F(TrainSelectionTest, TheCameraGlidesAFixedShareOfTheWayEachFrame) {
    open("TrainSelection");
    // With 0.95 of the way kept per frame, 600 frames leave about 4e-14 of it, so the camera has
    // practically arrived.
    frames(600);
    rd::Transform& camera = shop().Cam->transform();
    EXPECT_LT(distance(camera.position(), train(0).CameraPos), 1e-3f);
    click("/Canvas/Next");
    const rd::Vec3 goal = train(1).CameraPos;
    // Measured after the tap and before any frame, as the start of the chain of ratios below.
    float left = distance(camera.position(), goal);
    // Very different frame lengths must all leave the same share, so a distance of 10 becomes 9.5
    // after one frame whether it lasted a tenth or a sixtieth of a second.
    for (double step : {1.0 / 60.0, 1.0 / 10.0, 1.0 / 120.0}) {
        engine->frame(step);
        const float now = distance(camera.position(), goal);
        EXPECT_NEAR(now, left * TrainSelection::kGlideKeep, 1e-3f);
        left = now;
    }
}

TEST_F(TrainSelectionTest, TooFewCoinsShowTheirPanelAndChangeNothing) {
    // No coins, one coin short of 500, and a negative balance, which must be left as it is and not
    // raised to zero.
    for (int coins : {0, 499, -200}) {
        SCOPED_TRACE(coins);
        setPref("Coins", coins);
        open("TrainSelection");
        browseTo(kSecondTrain);
        click("/Canvas/Buy");
        EXPECT_TRUE(active("/Canvas/InsufficientCoins"));
        EXPECT_EQ(pref("Coins"), coins);
        // The price key stays absent, so neither browsing nor the failed buy has stored anything
        // for this train.
        EXPECT_FALSE(rd::PreferenceStore::current().hasKey(train(kSecondTrain).priceKey()));
        click("/Canvas/InsufficientCoins/Ok");
        EXPECT_FALSE(active("/Canvas/InsufficientCoins"));
    }
}

// A double tap buys once; the train stays bought in every later visit.
TEST_F(TrainSelectionTest, BuyingWithExactlyThePriceLeavesNoCoinsAndTheTrainBoughtForGood) {
    struct Case {
        int coins, left;
    };
    // 500 less 500 leaves 0 and 1700 less 500 leaves 1200. The second case can afford the train
    // twice, so a double charge would show as 700.
    for (const Case c : {Case{500, 0}, Case{1700, 1200}}) {
        SCOPED_TRACE(c.coins);
        // Puts the price back for the second pass, since the first one leaves it at 0, which reads
        // as bought.
        rd::PreferenceStore::current().setInt("TPrice3", 500);
        setPref("Coins", c.coins);
        open("TrainSelection");
        browseTo(kSecondTrain);
        EXPECT_TRUE(train(kSecondTrain).Locked);
        click("/Canvas/Buy");
        // The second tap of a double tap, called directly because the first has already hidden the
        // button.
        shop().BuyBtnClick();
        EXPECT_EQ(pref("Coins"), c.left);
        EXPECT_EQ(text("/Canvas/Profile/Coins"), std::to_string(c.left))
            << "the balance shown follows the buy";
        EXPECT_EQ(pref("TPrice3"), 0);
        EXPECT_FALSE(train(kSecondTrain).Locked);
        EXPECT_TRUE(unlockedLooks());
        EXPECT_EQ(text("/Canvas/PricePanel/Price"), "0");

        // Opening the scene again makes the shop read the train's state from the store and not
        // from the objects of the first visit.
        open("TrainSelection");
        browseTo(kSecondTrain);
        EXPECT_TRUE(unlockedLooks());
        EXPECT_EQ(text("/Canvas/PricePanel/Price"), "0");
    }
}

TEST_F(TrainSelectionTest, AStoredPriceThatIsNoPriceSellsNothing) {
    QuietLog quiet;
    setPref("Coins", 1000);
    // Taking a price of -300 from the balance would raise it from 1000 to 1300, so the coins below
    // must not move.
    setPref("TPrice3", -300);
    open("TrainSelection");
    browseTo(kSecondTrain);
    shop().BuyBtnClick();
    EXPECT_EQ(pref("Coins"), 1000);
    EXPECT_EQ(pref("TPrice3"), -300);
    EXPECT_EQ(rd::Log::countContaining("\"TPrice3\" holds -300"), 1u);
}

// The position in the list, not the number; a double tap loads once.
TEST_F(TrainSelectionTest, PlayStoresThePositionOfTheTrainAndLeavesForTheLevelScreensOnce) {
    // Unlocks the train at position 3 without a buy. Its key carries the number 4, so storing 3
    // below proves that the position is what gets saved.
    setPref("TPrice4", 0);
    open("TrainSelection");
    browseTo(3);
    ASSERT_TRUE(unlockedLooks());
    click("/Canvas/Play");
    const auto first = shop().asyncLevelLoad;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->sceneName(), "LevelSelection");
    EXPECT_EQ(pref("currentPlayer"), 3);
    EXPECT_TRUE(active("/Canvas/LoadingPanel"));
    // Both ways out are tried while the load is running, and neither may replace its handle.
    shop().PlayButton();
    shop().BackBtn();
    EXPECT_EQ(shop().asyncLevelLoad, first);
}

TEST_F(TrainSelectionTest, BackLeadsToTheMainMenu) {
    open("TrainSelection");
    click("/Canvas/Back");
    // No frame has run since the tap, so the shop scene is still active and can be asked for its
    // handle.
    ASSERT_NE(shop().asyncLevelLoad, nullptr);
    EXPECT_EQ(shop().asyncLevelLoad->sceneName(), "MainMenu");
}

// The follow camera keeps behind and above the train on show and looks at it.
TEST_F(TrainSelectionTest, TheFollowCameraTakesTheTrainOnShowAndSettlesBehindIt) {
    open("TrainSelection");
    CamFollow& follow = *object("/ChaseCam").getComponent<CamFollow>();
    // In rising order, because browseTo() cannot go back.
    for (int i : {0, 4}) {
        SCOPED_TRACE(i);
        browseTo(i);
        frames(600);
        ASSERT_EQ(follow.target.get(), follow.targets[static_cast<std::size_t>(i)].get());
        const rd::Transform& aim = follow.target->transform();
        // The point at the follow distance behind the train, level with it; the height is checked
        // on its own through y.
        const rd::Vec3 behind = aim.position() - aim.forward() * follow.distance;
        const rd::Vec3 at = follow.transform().position();
        EXPECT_NEAR(at.y, aim.position().y + follow.height, 0.05f);
        EXPECT_NEAR(at.x, behind.x, 0.05f);
        EXPECT_NEAR(at.z, behind.z, 0.05f);
        const rd::Vec3 look = aim.position() - at;
        const rd::Vec3 forward = follow.transform().forward();
        // The dot product divided by the length of the look vector is the cosine of the angle
        // between them; 0.999 allows about 2.6 degrees.
        EXPECT_GT((look.x * forward.x + look.y * forward.y + look.z * forward.z) /
                      distance(aim.position(), at),
                  0.999f);
    }
}

// A buy is one save of coins and price together: on a store that cannot save (a full disk,
// played by a file size limit in a child process), nothing is sold and nothing changes.
TEST_F(TrainSelectionTest, ABuyThatCannotBeSavedSellsNothing) {
    // The process id in the name keeps test runs at the same time from sharing a file.
    const auto file =
        std::filesystem::temp_directory_path() / ("raildrive-shop-full-" + std::to_string(::getpid()));
    std::filesystem::remove_all(file.parent_path() / (file.filename().string() + "-wal"));
    std::filesystem::remove(file);
    // Runs in a child process, so the size limit and the replaced store do not reach the other
    // tests. SIGXFSZ is ignored so that a write past the limit fails with an error instead of
    // ending the process. The 1000 coins are committed first, then the limit is set to the file's
    // present size, and the 50000 character name makes the next save need more room. Exit code 2
    // means the first save failed, 1 that something changed or the refusal was not logged once,
    // and 0 that all held.
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_IGN);
            rd::Log::setEcho(false);
            auto store = rd::PreferenceStore::open(file);
            rd::PreferenceStore::setCurrent(store.get());
            store->setInt("Coins", 1000);
            if (!store->commit()) std::_Exit(2);
            open("TrainSelection");
            browseTo(kSecondTrain);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = static_cast<rlim_t>(std::filesystem::file_size(file));
            setrlimit(RLIMIT_FSIZE, &limit);
            store->setString("name", std::string(50000, 'n'));
            shop().BuyBtnClick();
            const bool unchanged = store->getInt("Coins") == 1000 && !store->hasKey("TPrice3") &&
                                   train(kSecondTrain).Locked && active("/Canvas/Buy");
            const bool told = rd::Log::countContaining("is not sold") == 1;
            std::_Exit(unchanged && told ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    std::filesystem::remove(file);
}
