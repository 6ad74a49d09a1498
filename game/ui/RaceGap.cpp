/*
 * Works out on each update how far the player's front is ahead of the rival's and puts it into
 * words. gap() finds both trains through GameManager, takes their front axles with frontOf() and
 * turns them into distances along the level's first spline with alongMainLine(). With no value
 * from gap(), update() hides the panel and leaves the label's text as it was.
 */
#include "game/ui/RaceGap.h"

#include "game/run/GameManager.h"
#include "game/run/LevelStats.h"
#include "game/train/TrainCarManager.h"
#include "game/train/TrainManager.h"
#include "platform/core/Format.h"
#include "platform/core/TypeRegistry.h"
#include "platform/spline/SplineFollower.h"

#include <cmath>

RD_COMPONENT(RaceGap) {
    type.field("label", &RaceGap::label)
        .field("panel", &RaceGap::panel)
        .check([](const RaceGap& race, std::vector<std::string>& problems) {
            if (!race.label) problems.push_back("label is not set: the gap to the rival is not shown");
        });
}

namespace {

// The front axle of a train's first car: where the train's front is.
const rd::SplineFollower* frontOf(const rd::GameObject* train) {
    const TrainManager* consist = train ? train->getComponent<TrainManager>() : nullptr;
    if (!consist || consist->Cars.empty() || !consist->Cars.front()) return nullptr;
    const rd::SplineFollower* front = consist->Cars.front()->FrontAxis.get();
    // A follower without a spline has no place on a track, so gap() then returns nothing.
    return front && front->spline ? front : nullptr;
}

// Where along the main line a train's front stands.
float alongMainLine(const rd::Spline& main, const rd::SplineFollower& front) {
    // position counts along the follower's own spline, so it can be compared as it stands only
    // when that spline is the main line.
    if (front.spline.get() == &main) return front.position;
    return main.nearestDistance(front.gameObject().transform().position());
}

} // namespace

std::optional<float> RaceGap::gap() const {
    const GameManager* run = GameManager::instance.get();
    const LevelStats* level = run ? run->levelStats.get() : nullptr;
    // A rival that is present but switched off counts as no race.
    if (!level || !level->TrainAI || !level->TrainAI->activeInHierarchy() || level->splines.empty())
        return std::nullopt;
    const rd::Spline* main = level->splines.front().get();
    const rd::SplineFollower* player = frontOf(run->activePlayer.get());
    const rd::SplineFollower* rival = frontOf(level->TrainAI.get());
    if (!main || !player || !rival) return std::nullopt;
    // A player at 120 and a rival at 95.5 give 24.5.
    return alongMainLine(*main, *player) - alongMainLine(*main, *rival);
}

std::string RaceGap::describe(float metres) {
    const int whole = static_cast<int>(std::lround(std::fabs(metres)));
    // Rounding comes before the sign is looked at, so 0.4 and -0.4 both read as level, while -3.6
    // reads "RIVAL 4 m AHEAD".
    if (whole == 0) return "LEVEL WITH THE RIVAL";
    return metres > 0 ? rd::format("YOU LEAD BY {} m", whole) : rd::format("RIVAL {} m AHEAD", whole);
}

void RaceGap::update() {
    const std::optional<float> metres = gap();
    // setActive() is called only when the panel's state has to change, not on each frame.
    if (panel && panel->activeSelf() != metres.has_value()) panel->setActive(metres.has_value());
    if (metres && label) label->text = describe(*metres);
}
