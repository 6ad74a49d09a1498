/*
 * Turns a level file into track, trains, trigger volumes and scenery. LevelBuilder reads the file
 * into a LevelPlan, and a short-lived LevelAssembly lays the main line first, because events,
 * branches, the rival's track and the crossings are placed by distances along it. Scenery goes in
 * last, when the lines it has to keep clear of are known. buildFrom then copies the splines and
 * the file's settings into the builder and into the LevelStats beside it. findProblems tests the
 * same file and the scene objects it names without building anything.
 */
#include "game/run/LevelBuilder.h"

#include "game/run/ChangeTrain.h"
#include "game/run/LevelPlan.h"
#include "game/run/LevelScenery.h"
#include "game/run/LevelStats.h"
#include "game/run/SpawnEnv.h"
#include "game/run/TrackLayer.h"
#include "game/track/ChangeAngle.h"
#include "game/track/ChangeAngleFall.h"
#include "game/track/ChangeAngleMode.h"
#include "game/track/Chapy_Script.h"
#include "game/track/CrossAvoid.h"
#include "game/track/CrossingStart.h"
#include "game/track/FreezeBody.h"
#include "game/track/LevelComplete.h"
#include "game/track/LevelFail.h"
#include "game/track/LevelWinScript.h"
#include "game/track/PlaySound.h"
#include "game/track/RemoveHurdle.h"
#include "game/track/Signal.h"
#include "game/track/TrackTags.h"
#include "game/track/TrainCrash.h"
#include "game/track/TrainFall.h"
#include "game/train/MDJunctionControl.h"
#include "game/train/SmoothFollow.h"
#include "game/train/TrainCarManager.h"
#include "game/train/TrainManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrackRenderer.h"
#include "platform/spline/SplineFollower.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>

RD_COMPONENT(LevelBuilder) {
    type.field("levelFile", &LevelBuilder::levelFile)
        .field("chaseCamera", &LevelBuilder::chaseCamera)
        .field("hurdleButton", &LevelBuilder::hurdleButton)
        .field("hurdleButtons", &LevelBuilder::hurdleButtons)
        .field("throttle", &LevelBuilder::throttle)
        .field("swapSlider", &LevelBuilder::swapSlider)
        .field("turnSlider", &LevelBuilder::turnSlider)
        .field("changeSound", &LevelBuilder::changeSound)
        .field("environments", &LevelBuilder::environments)
        .field("missionText", &LevelBuilder::missionText)
        .field("time", &LevelBuilder::time)
        .field("environment", &LevelBuilder::environment)
        .field("splines", &LevelBuilder::splines)
        .operation("Build", &LevelBuilder::Build)
        .check(&LevelBuilder::findProblems);
}

namespace {

using PieceKind = LevelPlan::PieceKind;
using Event = LevelPlan::Event;

constexpr float kBranchTurn = 40.0f; // metres over which a branch swings out to its offset and back
constexpr float kBranchStep = 5.0f;  // metres between a branch's points
constexpr float kLoopClosure = 1.0f; // how near its start a loop must end
// Metres that a crossing line runs on past the main line, on top of its train's length.
constexpr float kCrossingRunOut = 60.0f;
constexpr float kSignalBefore = 30.0f; // the lamps of a crossing stand this far before it
constexpr float kRoadOffset = -16.0f;  // the road of a camera volume's lorry, left of the line
// The lorry's road reaches this many metres past its camera volume, or to the end of the line if
// that comes first.
constexpr float kRoadLength = 300.0f;
constexpr float kRoadSpeed = 16.0f;

rd::Vec3 rightOf(rd::Vec3 heading) {
    return TrackLayer::rightOf(heading);
}

// Stands an object on a track at a distance, facing along it.
void standOnTrack(rd::GameObject& object, const rd::Spline& spline, float distance,
                  rd::Vec3 sideways = rd::Vec3(0)) {
    // The sideways offset is turned with the track, so it is given in the object's own axes: (3.5,
    // 0, 0) stays 3.5 m out on the same side of the line through a curve.
    rd::Quat facing = rd::lookRotation(spline.directionAt(distance));
    object.transform().setPosition(spline.positionAt(distance) + facing * sideways);
    object.transform().setRotation(facing);
}

rd::GameObject& makeModel(rd::GameObject& parent, const std::string& name, const std::string& model) {
    rd::GameObject& object = rd::GameObject::create(name, &parent);
    object.addComponent<rd::MeshRenderer>()->model = model;
    return object;
}

// A trigger box across the track, tall and wide enough for a train to pass through.
rd::GameObject& makeVolume(rd::GameObject& parent, const std::string& name, std::string_view tag,
                           const rd::Spline& spline, float distance) {
    rd::GameObject& object = rd::GameObject::create(name, &parent);
    // An empty tag leaves the object's tag alone. Volumes whose component needs no on/off pair are
    // made that way.
    if (!tag.empty()) object.setTag(std::string(tag));
    auto* box = object.addComponent<rd::BoxCollider>();
    box->isTrigger = true;
    box->size = rd::Vec3(6, 5, 2);
    // Half the height of 5, so the box stands on the track and reaches from 0 to 5 m above it.
    // Callers that need a longer zone replace the size afterwards.
    box->center = rd::Vec3(0, 2.5f, 0);
    standOnTrack(object, spline, distance);
    return object;
}

// Makes a model with a box that stands on its origin: a height of 1.5 puts the centre at 0.75. The
// block is not placed on the track here, so the caller has to do that.
rd::GameObject& makeBlock(rd::GameObject& parent, const std::string& name, const std::string& model,
                          rd::Vec3 size) {
    rd::GameObject& block = makeModel(parent, name, model);
    auto* box = block.addComponent<rd::BoxCollider>();
    box->size = size;
    box->center = rd::Vec3(0, size.y / 2, 0);
    return block;
}

// How long a scene train is from its front to the back of its last car.
float trainLength(const rd::GameObject& train) {
    const auto* consist = train.getComponent<TrainManager>();
    const auto cars = train.getComponentsInChildren<TrainCarManager>(true);
    if (!consist) return 0;
    // Each car counts with one gap: 4 cars of 12 m with gaps of 1 m make 52 m. Without a
    // TrainManager there are no sizes to reckon with and the length is 0.
    return static_cast<float>(cars.size()) * (consist->CarSize + consist->CarGap);
}

} // namespace

// The builder's work on one level: the objects it makes go under `root`.
class LevelAssembly {
public:
    // Keeps references to the builder, plan and root, so these must outlive the assembly.
    // buildFrom holds it as a local for a single build.
    LevelAssembly(LevelBuilder& builder, const LevelPlan& plan, rd::GameObject& root)
        : builder_(builder), plan_(plan), root_(root) {}

    // The file's name serves error messages and the scenery's seed; the plan has been read
    // already. False means that a rival's or a crossing's train could not be placed.
    bool build(const std::string& file);
    const std::vector<rd::Ref<rd::Spline>>& splines() const { return splines_; }
    rd::GameObject* rivalTrain() const { return rival_.get(); }

private:
    rd::Spline& makeSpline(const std::string& name, std::vector<rd::Vec3> points, bool closed = false);
    void placeModels(const TrackLayer& layer);
    void buildEvent(const rd::Spline& spline, const Event& event, float at);
    void buildSignal(const rd::Spline& lampLine, float lampsAt, const rd::Spline& trainLine, float onAt,
                     float offAt, const std::string& name);
    void buildHurdle(const rd::Spline& spline, float at);
    void buildFall(const rd::Spline& spline, float at);
    void buildCamera(const rd::Spline& spline, const Event& event, float at);
    rd::SplineFollower& roadVehicle(const rd::Spline& spline, float at);
    void buildBranch(const LevelPlan::Branch& branch, std::size_t index, const TrackLayer& layer);
    bool buildRival(const std::string& file);
    bool buildCrossing(const LevelPlan::Crossing& crossing, std::size_t index, const std::string& file);
    rd::GameObject* sceneTrain(const std::string& path, const std::string& file, const std::string& place);
    void putTrainOn(rd::GameObject& train, rd::Spline& line, float speed, float position);
    void poseCutscene();
    void plantScenery(const std::string& file);
    // Where a line running `offset` metres beside the main line is level with its distance `at`.
    float besideMain(const rd::Spline& line, float at, float offset) const;

    LevelBuilder& builder_;
    const LevelPlan& plan_;
    rd::GameObject& root_;
    // Null until build() has laid the main line. The other steps use it without a test, so they
    // must come after that.
    rd::Spline* main_ = nullptr;
    // In the order of making: the main line, the branches, the rival's track, the crossing lines.
    // The main line has to stay first, because the run puts the player's train on the front entry.
    std::vector<rd::Ref<rd::Spline>> splines_;
    rd::Ref<rd::GameObject> rival_;
    // Scene trains already given a line in this level, so that one train cannot be claimed by both
    // the rival and a crossing.
    std::vector<rd::GameObject*> trainsUsed_;
    // The lorries' roads are kept apart from splines_, since trains do not use them and they get
    // no rails. The scenery needs them to leave the roads clear.
    std::vector<const rd::Spline*> roads_;
};

rd::Spline& LevelAssembly::makeSpline(const std::string& name, std::vector<rd::Vec3> points, bool closed) {
    rd::GameObject& object = rd::GameObject::create(name, &root_);
    object.setTag(std::string(TrackTags::Splines));
    auto* spline = object.addComponent<rd::Spline>();
    for (rd::Vec3 point : points)
        spline->addPoint(point);
    spline->closed = closed;
    // The rails and sleepers (and the minimap's line) belong to an object of their own: a crash or
    // a fall switches the tracks off, and the world stays whole around the wreck.
    rd::GameObject& rails = rd::GameObject::create(name + " rails", &root_);
    auto* drawing = rails.addComponent<rd::TrackRenderer>();
    drawing->spline = spline;
    // Bent every 2 m: smooth enough on the tightest curves, half the triangles of the default.
    drawing->sampleSpacing = 2.0f;
    // Joins the list at the moment of making, so the order of the makeSpline calls decides the
    // order that LevelStats receives.
    splines_.push_back(spline);
    return *spline;
}

void LevelAssembly::placeModels(const TrackLayer& layer) {
    for (const TrackLayer::Placed& piece : layer.placed()) {
        // Bridges and stations stand at the middle of their piece and tunnel portals at its two
        // ends. For a piece that starts at 100 m and is 40 m long, a station goes to 120 m and the
        // portals go to 100 and 140 m.
        const float middle = piece.start + piece.length / 2;
        const std::string at = rd::format("{:.0f}", piece.start);
        if (piece.kind == PieceKind::Bridge)
            standOnTrack(makeModel(root_, "Bridge " + at, "bridge_steel"), *main_, middle);
        if (piece.kind == PieceKind::Station)
            standOnTrack(makeModel(root_, "Station " + at, "station"), *main_, middle);
        if (piece.kind == PieceKind::Tunnel) {
            standOnTrack(makeModel(root_, "Tunnel in " + at, "tunnel_portal"), *main_, piece.start);
            // The far portal looks back along the track, so that its bore runs into the tunnel.
            rd::GameObject& out = makeModel(root_, "Tunnel out " + at, "tunnel_portal");
            standOnTrack(out, *main_, piece.start + piece.length);
            out.transform().setRotation(rd::lookRotation(-main_->directionAt(piece.start + piece.length)));
        }
    }
}

// Lamps and volumes may lie on different lines: an ordinary signal uses one line for both, while
// rival and crossing signals put the lamps by the main line and let the other train switch them.
// Distances count along the line they are given with.
void LevelAssembly::buildSignal(const rd::Spline& lampLine, float lampsAt, const rd::Spline& trainLine,
                                float onAt, float offAt, const std::string& name) {
    rd::GameObject& red = makeModel(root_, rd::format("{} red {:.0f}", name, lampsAt), "signal_red");
    rd::GameObject& green = makeModel(root_, rd::format("{} green {:.0f}", name, lampsAt), "signal_green");
    standOnTrack(red, lampLine, lampsAt, rd::Vec3(3.5f, 0, 0));
    standOnTrack(green, lampLine, lampsAt, rd::Vec3(3.5f, 0, 0));
    // Both volumes point at the same two lamps. Their tags tell the on volume from the off one.
    for (bool on : {true, false}) {
        const float at = on ? onAt : offAt;
        auto& volume = makeVolume(root_, rd::format("{} {} {:.0f}", name, on ? "on" : "off", at),
                                  on ? TrackTags::SignalOn : TrackTags::SignalOff, trainLine, at);
        auto* signal = volume.addComponent<Signal>();
        signal->red = &red;
        signal->green = &green;
    }
}

void LevelAssembly::buildHurdle(const rd::Spline& spline, float at) {
    // For a hurdle at 100 m the zone is centred on 105 m and is 10 m deep, so it covers 100 to 110
    // m, and the load lies at 120 m. The train thus meets the zone before the load.
    auto& zone = makeVolume(root_, rd::format("Hurdle zone {:.0f}", at), "", spline, at + 5);
    zone.getComponent<rd::BoxCollider>()->size = rd::Vec3(6, 5, 10);
    // A loose load on the line: running into it wrecks the train, the button pushes it away.
    rd::GameObject& hurdle =
        makeBlock(root_, rd::format("Hurdle {:.0f}", at), "hurdle_barrels", rd::Vec3(2.4f, 1.5f, 1.2f));
    // A rigid body lets the load be pushed, and with gravity off it does not sink away while it
    // waits.
    hurdle.addComponent<rd::Rigidbody>()->useGravity = false;
    hurdle.addComponent<TrainCrash>()->reason = LoseReason::HitLoad;
    // Held to the line's end, so a hurdle near the end of a short line still lies on the track.
    standOnTrack(hurdle, spline, std::min(at + 20, spline.length()));
    auto* remove = zone.addComponent<RemoveHurdle>();
    remove->Hurdle = &hurdle;
    // Without a button template the load and its zone remain, but no button is made for them.
    if (!builder_.hurdleButton) return;
    rd::GameObject* button = rd::instantiate(builder_.hurdleButton, builder_.hurdleButtons.get());
    if (!button) return;
    button->setName(rd::format("Hurdle{:.0f}", at));
    // The button starts hidden. Its click is bound to RemoveBtnClick of the zone's own
    // RemoveHurdle, which also gets the button, so each hurdle has its own pair.
    button->setActive(false);
    if (auto* widget = button->getComponent<rd::Button>())
        widget->onClick.push_back(rd::EventBinding{&zone, "RemoveHurdle", "RemoveBtnClick", ""});
    remove->RemoveBtn = button;
}

void LevelAssembly::buildFall(const rd::Spline& spline, float at) {
    auto& edge = makeVolume(root_, rd::format("Broken bridge {:.0f}", at), "", spline, at);
    edge.addComponent<TrainFall>();
    auto* sound = edge.addComponent<rd::AudioSource>();
    sound->clip = rd::Asset<rd::AudioClip>::load("fall");
    // The last bridge model stands 20 m before the edge, or at the line's start when the edge is
    // nearer than that.
    standOnTrack(makeModel(root_, rd::format("Bridge end {:.0f}", at), "bridge_steel"), spline,
                 std::max(0.0f, at - 20));
    // Far below the bridge, where whatever drops off it ends up.
    auto& ground = makeVolume(root_, rd::format("Ravine {:.0f}", at), "", spline, at);
    auto* box = ground.getComponent<rd::BoxCollider>();
    // Measured from the edge, the box reaches 60 m to each side, from 25 to 35 m below the track,
    // and from 20 m behind to 100 m ahead. That leaves room for cars that fly on before they drop.
    box->size = rd::Vec3(120, 10, 120);
    box->center = rd::Vec3(0, -30, 40);
    ground.addComponent<LevelFail>()->reason = LoseReason::Fell;
}

void LevelAssembly::buildCamera(const rd::Spline& spline, const Event& event, float at) {
    // Named after the distance in the level file, while the volume stands at the distance on its
    // own line. The two differ on a branch.
    const std::string name = rd::format("camera {:.0f}", event.at);
    auto& volume = makeVolume(root_, name, event.off ? TrackTags::AngleOff : TrackTags::AngleOn, spline, at);
    // "height" and "distance" volumes are handed the chase camera. Other kinds get
    // ChangeAngleFall, which is given no camera here, and that is why findProblems leaves the kind
    // "pose" out of its camera test.
    if (event.kind == "height")
        volume.addComponent<ChangeAngle>()->Camera = builder_.chaseCamera;
    else if (event.kind == "distance") {
        auto* mode = volume.addComponent<ChangeAngleMode>();
        mode->Camera = builder_.chaseCamera;
        // The component's spline member receives the lorry's follower, which roadVehicle has left
        // disabled.
        mode->spline = &roadVehicle(spline, at);
    } else
        volume.addComponent<ChangeAngleFall>();
}

// A lorry parked on a road beside the line; the camera volume that pulls the view back sets it
// off, so that the wider view has something on the move beside the train.
rd::SplineFollower& LevelAssembly::roadVehicle(const rd::Spline& spline, float at) {
    std::vector<rd::Vec3> points;
    const float end = std::min(spline.length(), at + kRoadLength);
    // Points lie 10 m apart, and the end point is added after the loop so that the road ends
    // exactly there. For a volume at 100 m on a long line the points run from 90 to 390 m,
    // followed by 400 m.
    for (float d = std::max(0.0f, at - 10); d < end; d += kBranchStep * 2)
        points.push_back(spline.positionAt(d) + rightOf(spline.directionAt(d)) * kRoadOffset);
    points.push_back(spline.positionAt(end) + rightOf(spline.directionAt(end)) * kRoadOffset);
    rd::GameObject& road = rd::GameObject::create(rd::format("Road {:.0f}", at), &root_);
    auto* line = road.addComponent<rd::Spline>();
    for (rd::Vec3 point : points)
        line->addPoint(point);
    roads_.push_back(line);
    rd::GameObject& lorry = makeModel(road, "Lorry", "road_truck");
    auto* follower = lorry.addComponent<rd::SplineFollower>();
    follower->spline = line;
    follower->speed = kRoadSpeed;
    // Disabled from the start, so the lorry stands until its camera volume switches the follower
    // on.
    follower->setEnabled(false);
    return *follower;
}

// Makes the objects for one event. The distance to build at is measured along the given spline,
// while event.at is the file's distance along the main line and only serves the names here. The
// tests do not exclude each other by structure, but a type matches one of them at most, and a type
// not listed builds nothing.
void LevelAssembly::buildEvent(const rd::Spline& spline, const Event& event, float at) {
    const std::string name = rd::format("{} {:.0f}", event.type, event.at);
    if (event.type == "finish") makeVolume(root_, name, "", spline, at).addComponent<LevelComplete>();
    if (event.type == "win") makeVolume(root_, name, "", spline, at).addComponent<LevelWinScript>();
    if (event.type == "fail") makeVolume(root_, name, "", spline, at).addComponent<LevelFail>();
    if (event.type == "crossing") {
        makeVolume(root_, name, "", spline, at).addComponent<CrossAvoid>();
        standOnTrack(makeModel(root_, name + " road", "level_crossing"), spline, at);
    }
    if (event.type == "camera") buildCamera(spline, event, at);
    if (event.type == "freeze")
        makeVolume(root_, name, event.off ? TrackTags::FreezeOff : TrackTags::FreezeOn, spline, at)
            .addComponent<FreezeBody>();
    if (event.type == "swap") {
        // The zone starts at the event and covers its whole length: an event at 200 m that is 40 m
        // long gives a box centred on 220 m and 40 m deep.
        auto& zone = makeVolume(root_, name, "", spline, at + event.length / 2);
        zone.getComponent<rd::BoxCollider>()->size = rd::Vec3(6, 5, event.length);
        auto* swap = zone.addComponent<Chapy_Script>();
        swap->slider1 = builder_.throttle;
        swap->slider2 = builder_.swapSlider;
    }
    if (event.type == "sound") makeVolume(root_, name, "", spline, at).addComponent<PlaySound>();
    if (event.type == "train change")
        makeVolume(root_, name, "", spline, at).addComponent<ChangeTrain>()->chSound = builder_.changeSound;
    // The lamps and the on volume stand at the event itself, and the off volume stands the event's
    // length further along the same line.
    if (event.type == "signal") buildSignal(spline, at, spline, at, at + event.length, "Signal");
    if (event.type == "crash") {
        auto& block =
            makeBlock(root_, "Crash " + rd::format("{:.0f}", event.at), "hurdle_block", rd::Vec3(3, 2, 1));
        // The crash block keeps TrainCrash's default reason, while the buffers below name their
        // own for the lose panel.
        block.addComponent<TrainCrash>();
        standOnTrack(block, spline, at);
    }
    if (event.type == "buffers") {
        auto& stop =
            makeBlock(root_, "Buffers " + rd::format("{:.0f}", event.at), "buffer_stop", rd::Vec3(3, 2, 1));
        stop.addComponent<TrainCrash>()->reason = LoseReason::Buffers;
        standOnTrack(stop, spline, at);
    }
    if (event.type == "fall") buildFall(spline, at);
    if (event.type == "hurdle") buildHurdle(spline, at);
}

// A branch leaves the main line at a junction point, swings out to its offset, runs alongside
// and swings back onto the main line. One that hands its train on (a finish lies on it) runs on
// along the main line for a train's length, so that the whole train stands on both lines at once
// when the finish puts it back onto the first track.
void LevelAssembly::buildBranch(const LevelPlan::Branch& branch, std::size_t index, const TrackLayer& layer) {
    const bool handsOn = branch.handsOn();
    // A control point exists here because build() gave this distance to the TrackLayer as a cut. A
    // junction can only be attached to a control point.
    const std::size_t junction = layer.pointAt(branch.from);
    const float from = main_->controlPointDistance(junction);
    // Where the branch meets the main line again. A branch with no way back follows the main
    // line's course to its end at its own offset.
    const float back = branch.to ? main_->controlPointDistance(layer.pointAt(*branch.to)) : main_->length();
    // Past the hand-over run a little, so that a finish at its very end still lies on the branch.
    const float end =
        branch.to && handsOn ? std::min(main_->length(), back + LevelPlan::kHandOverRun + 20) : back;
    // Eases from 0 to 1 with no slope at either end, so the branch leaves and rejoins the main
    // line without a kink. An input of 0.25 gives about 0.16, and 0.5 gives 0.5. The clamp holds
    // the result at 0 or 1 outside the swing.
    auto smooth = [](float x) {
        x = std::clamp(x, 0.0f, 1.0f);
        return x * x * (3 - 2 * x);
    };
    std::vector<rd::Vec3> points;
    // The length is divided evenly into steps of at most 5 m: 203 m makes 41 steps of about 4.95
    // m. The minimum of 2 keeps a middle point on a very short branch.
    const int steps = std::max(2, static_cast<int>(std::ceil((end - from) / kBranchStep)));
    for (int i = 0; i <= steps; ++i) {
        const float d = from + (end - from) * static_cast<float>(i) / static_cast<float>(steps);
        float side = branch.offset * smooth((d - from) / kBranchTurn);
        // Brings the branch back in over the last 40 m. With an offset of 8 m it is 4 m out at 20
        // m before the return and 0 at it. Beyond the return the factor stays 0, so a branch that
        // hands its train on lies exactly on the main line there.
        if (branch.to) side *= smooth((back - d) / kBranchTurn);
        points.push_back(main_->positionAt(d) + rightOf(main_->directionAt(d)) * side);
    }
    rd::Spline& line = makeSpline(rd::format("Branch {}", index), points);

    rd::GameObject& data = rd::GameObject::create(rd::format("Junction {:.0f}", branch.from), &root_);
    // The junction's data tells the side of the branch: a negative offset lies left of the
    // direction of travel and a positive one right.
    auto* junctionData = data.addComponent<MDJunctionControl>();
    junctionData->turnSlider = builder_.turnSlider;
    junctionData->isLeft = branch.offset < 0;
    junctionData->isRight = branch.offset > 0;
    data.transform().setPosition(main_->positionAt(from));
    main_->setPointData(junction, &data);
    main_->connect(junction, line, 0);
    // Joins the branch's last point to the main line. One that hands its train on gets no such
    // link, because the finish on it moves the train over.
    if (branch.to && !handsOn) line.connect(line.pointCount() - 1, *main_, layer.pointAt(*branch.to));

    // Events on a branch are given in main-line distances, so each is turned into the distance on
    // the branch that lies beside it.
    for (const Event& event : branch.events)
        buildEvent(line, event, besideMain(line, event.at, branch.offset));
}

// A line beside the main one is longer or shorter through curves, so the same distance means a
// different place on each. The point is therefore moved sideways from the main line and looked up
// on the other one.
float LevelAssembly::besideMain(const rd::Spline& line, float at, float offset) const {
    return line.nearestDistance(main_->positionAt(at) + rightOf(main_->directionAt(at)) * offset);
}

rd::GameObject* LevelAssembly::sceneTrain(const std::string& path, const std::string& file,
                                          const std::string& place) {
    rd::Scene* scene = builder_.gameObject().scene();
    // A builder that is in no scene finds no train and ends in the same error as a wrong path.
    rd::GameObject* train = scene ? scene->find(path) : nullptr;
    if (!train || !train->getComponent<TrainManager>()) {
        rd::Log::error(
            rd::format("{}: {}: no train with a TrainManager at {} in the scene", file, place, path));
        return nullptr;
    }
    if (std::find(trainsUsed_.begin(), trainsUsed_.end(), train) != trainsUsed_.end()) {
        rd::Log::error(
            rd::format("{}: {}: the train {} already runs elsewhere in this level", file, place, path));
        return nullptr;
    }
    // Recorded after both tests have passed, so a second request for the same train is refused
    // with an error that names its place in the file.
    trainsUsed_.push_back(train);
    return train;
}

// The train is switched on after it has its line, so that it sets itself up on it.
void LevelAssembly::putTrainOn(rd::GameObject& train, rd::Spline& line, float speed, float position) {
    auto* consist = train.getComponent<TrainManager>();
    consist->Spline = &line;
    consist->Speed = speed;
    // At least a train's length from the line's start, so that the last car is on the line too. A
    // 52 m train asked to start at 10 m is put at 52 m.
    consist->Position = std::max(position, trainLength(train));
    // Switched off first, so that a train that is already on in the scene goes through being
    // switched on as well.
    train.setActive(false);
    train.setActive(true);
}

bool LevelAssembly::buildRival(const std::string& file) {
    // Needs a plan that has a rival; build() tests that before the call.
    const LevelPlan::Rival& rival = *plan_.rival;
    std::vector<rd::Vec3> points;
    for (std::size_t i = 0; i < main_->pointCount(); ++i)
        points.push_back(main_->points[i].position +
                         rightOf(main_->directionAt(main_->controlPointDistance(i))) * rival.offset);
    // The track copies the main line's control points, each moved sideways by the rival's offset.
    rd::Spline& line = makeSpline("Rival track", points);
    // Each finish on the main line gets a counterpart level with it on the rival's track, so both
    // trains race to the same place.
    for (const Event& event : plan_.events)
        if (event.finishes())
            makeVolume(root_, rd::format("Rival finish {:.0f}", event.at), "", line,
                       besideMain(line, event.at, rival.offset))
                .addComponent<LevelComplete>();
    // Signals that the rival switches: their volumes on its line, their lamps by the player's.
    for (const Event& event : plan_.events)
        if (event.onRivalLine)
            buildSignal(*main_, event.at, line, besideMain(line, event.at, rival.offset),
                        besideMain(line, event.at + event.length, rival.offset), "Rival signal");
    // A rival entry may name no train. Its track, finishes and signals are then built all the
    // same, and rivalTrain() stays null.
    if (rival.train.empty()) return true;
    rd::GameObject* train = sceneTrain(rival.train, file, "rival.train");
    if (!train) return false;
    rival_ = train;
    putTrainOn(*train, line, rival.speed, rival.start);
    return true;
}

// A line across the main one at right angles, with its train timed to reach the main line
// `arrive` seconds after the level starts (or after the player's train has passed `after`), and
// the main line's lamps showing red while the train is on the crossing.
bool LevelAssembly::buildCrossing(const LevelPlan::Crossing& crossing, std::size_t index,
                                  const std::string& file) {
    const std::string place = rd::format("crossings[{}]", index);
    // Found before anything is made, so a missing train leaves no crossing line or lamps behind.
    rd::GameObject* train = sceneTrain(crossing.train, file, place + ".train");
    if (!train) return false;
    const float length = trainLength(*train);
    // The line is long enough for the train to start whole and arrive on time. At 20 m/s with 10 s
    // to arrive and 52 m of train it begins 262 m before the main line, and the start at 262 - 200
    // = 62 m lies beyond the 52 m that putTrainOn asks for. Without the train's length in the sum,
    // the start would be moved forward and the train would come early.
    const float approach = crossing.speed * crossing.arrive + length + 10;
    const float runOut = length + kCrossingRunOut;
    const rd::Vec3 middle = main_->positionAt(crossing.at);
    const rd::Vec3 across = rightOf(main_->directionAt(crossing.at));
    std::vector<rd::Vec3> points;
    // Points every 10 m from the far side, with the last one set exactly at the end of the
    // run-out.
    for (float d = -approach; d < runOut; d += kBranchStep * 2)
        points.push_back(middle + across * d);
    points.push_back(middle + across * runOut);
    rd::Spline& line = makeSpline(rd::format("Crossing line {}", index), points);
    // The middle of the crossing as a distance along the new line. The signal volumes and the
    // train's start are counted from here.
    const float atMain = line.nearestDistance(middle);
    // In the same example the lamps turn at 262 - 30 = 232 m and back at 262 + 52 + 8 = 322 m,
    // when the last car has cleared the main line. The line runs on to 374 m, so the off volume
    // lies well before its end.
    buildSignal(*main_, std::max(0.0f, crossing.at - kSignalBefore), line, atMain - kSignalBefore,
                atMain + length + 8, rd::format("Crossing {} signal", index));
    putTrainOn(*train, line, crossing.speed, atMain - crossing.speed * crossing.arrive);
    if (crossing.after) {
        // The train already has its place on the line, so the arrival time counts from the moment
        // the line is enabled again.
        line.setEnabled(false); // the train stands until the player's train comes by
        makeVolume(root_, rd::format("Crossing {} start {:.0f}", index, *crossing.after), "", *main_,
                   *crossing.after)
            .addComponent<CrossingStart>()
            ->crossingLine = &line;
    }
    return true;
}

// The same level always looks the same: the seed comes from its file's name.
void LevelAssembly::plantScenery(const std::string& file) {
    // A level that names no environment, or one LevelScenery does not know, goes without planted
    // scenery and without an error.
    if (plan_.environment.empty() || !LevelScenery::knows(plan_.environment)) return;
    std::vector<const rd::Spline*> lines;
    for (const auto& line : splines_)
        if (line) lines.push_back(line.get());
    for (const rd::Spline* road : roads_)
        lines.push_back(road); // the lorries' roads stay clear too
    // Only the last part of the path counts, so the same level file gives the same seed whichever
    // folder the assets lie in.
    const std::uint32_t seed =
        static_cast<std::uint32_t>(std::hash<std::string>{}(std::filesystem::path(file).filename().string()));
    LevelScenery::plant(root_, plan_.environment, lines, seed);
}

void LevelAssembly::poseCutscene() {
    auto* stats = builder_.getComponent<LevelStats>();
    rd::GameObject* shot = stats ? stats->cutsceneObj.get() : nullptr;
    // Moves the shot only when it is a direct child of the level object. One that is placed
    // elsewhere keeps its pose.
    if (!shot || shot->parent() != &builder_.gameObject()) return;
    // A view from the side and above of where the train starts.
    const float at = std::min(40.0f, main_->length() / 3);
    const rd::Vec3 look = main_->positionAt(at);
    // The eye stands 28 m to the right of that point, 14 m above it and 10 m back along the track.
    const rd::Vec3 eye =
        look + rightOf(main_->directionAt(at)) * 28.0f + rd::Vec3(0, 14, 0) - main_->directionAt(at) * 10.0f;
    shot->transform().setPosition(eye);
    shot->transform().setRotation(rd::lookRotation(glm::normalize(look - eye)));
}

bool LevelAssembly::build(const std::string& file) {
    // The distances at which branches leave and return. The layer has to know them before it lays
    // a piece, so that it puts control points there for buildBranch to connect.
    std::vector<float> cuts;
    for (const LevelPlan::Branch& branch : plan_.branches) {
        cuts.push_back(branch.from);
        if (branch.to) cuts.push_back(*branch.to);
    }
    TrackLayer layer(cuts);
    for (const LevelPlan::Piece& piece : plan_.track)
        layer.lay(piece);
    std::vector<rd::Vec3> points;
    for (const TrackLayer::Point& point : layer.points())
        points.push_back(point.position);
    // Keeping it would leave two control points in one place on the closed spline.
    if (plan_.loop) points.pop_back(); // the end point is the start point again
    main_ = &makeSpline("Track", points, plan_.loop);
    placeModels(layer);
    // Events for the rival's line are left to buildRival, which puts their volumes on its track
    // once that exists.
    for (const Event& event : plan_.events)
        if (!event.onRivalLine) buildEvent(*main_, event, event.at);
    for (std::size_t i = 0; i < plan_.branches.size(); ++i)
        buildBranch(plan_.branches[i], i, layer);
    bool trainsPlaced = true;
    // The build call stands before the && so that it runs even after an earlier failure. The other
    // way round, one missing train would skip the crossings that follow.
    if (plan_.rival) trainsPlaced = buildRival(file) && trainsPlaced;
    for (std::size_t i = 0; i < plan_.crossings.size(); ++i)
        trainsPlaced = buildCrossing(plan_.crossings[i], i, file) && trainsPlaced;
    poseCutscene();
    plantScenery(file);
    return trainsPlaced;
}

namespace {

// A loop must come back to where it started; the problem, if it does not.
std::optional<std::string> loopProblem(const std::string& file, const LevelPlan& plan) {
    if (!plan.loop) return std::nullopt;
    TrackLayer layer;
    for (const LevelPlan::Piece& piece : plan.track)
        layer.lay(piece);
    // Measured in a straight line between the first and last points: a gap of 0.4 m passes and 1.5
    // m is reported.
    const float gap = glm::length(layer.points().back().position - layer.points().front().position);
    if (gap <= kLoopClosure) return std::nullopt;
    return rd::format("{}: loop: the track ends {:.1f} m from its start; a loop's pieces bring it back there",
                      file, gap);
}

// Matches by the name with its prefix, so "airport" looks for "env_airport". The pointer leads
// into the builder's own list and holds as long as that list is not changed.
const rd::Asset<rd::Prefab>* environmentNamed(const LevelBuilder& builder, const std::string& environment) {
    for (const auto& scenery : builder.environments)
        if (scenery && scenery.name() == "env_" + environment) return &scenery;
    return nullptr;
}

std::optional<std::string> readLevel(const std::string& file, LevelPlan& plan) {
    // The loop test needs a complete plan, so it is reached only when reading has found no
    // problem. An empty result means that the level can be built.
    if (auto problem = LevelPlan::read(file, plan)) return problem;
    return loopProblem(file, plan);
}

} // namespace

void LevelBuilder::awake() {
    if (!built() && !levelFile.empty()) Build();
}

void LevelBuilder::start() {
    // A second chance for a builder whose levelFile was still empty in awake. When awake has built
    // the level, built() stops a second build.
    if (!built() && !levelFile.empty()) Build();
}

void LevelBuilder::Build() {
    // The old level goes first, so Build can be called again after levelFile has changed without
    // leaving two tracks in the scene.
    clearBuilt();
    buildFrom(levelPath());
}

std::string LevelBuilder::levelPath() const {
    const rd::Engine* engine = rd::Engine::current();
    // Without a running engine the name is used as it stands. With one, an absolute levelFile
    // replaces the assets folder, as joining paths does in the standard library.
    return (engine ? engine->options().assetsDir / levelFile : std::filesystem::path(levelFile)).string();
}

void LevelBuilder::findProblems(const LevelBuilder& builder, std::vector<std::string>& problems) {
    if (builder.levelFile.empty()) {
        problems.push_back("names no level file to build");
        return;
    }
    // A file that cannot be read is reported, and the tests then go on with whatever the plan
    // holds, so problems of the builder itself still show up in the same pass.
    LevelPlan plan;
    if (auto problem = readLevel(builder.levelPath(), plan)) problems.push_back(*problem);
    const bool usesCamera = std::any_of(plan.events.begin(), plan.events.end(), [](const Event& e) {
        return e.type == "camera" && e.kind != "pose";
    });
    if (usesCamera && !builder.chaseCamera)
        problems.push_back("chaseCamera is not set: the level's camera volumes move it");
    // Trains are named by scene paths, so they can be looked up here without building. The rival
    // has one more demand than a crossing's train: the run switches its TrainSound off and on.
    std::vector<std::string> trains;
    if (plan.rival && !plan.rival->train.empty()) trains.push_back(plan.rival->train);
    for (const LevelPlan::Crossing& crossing : plan.crossings)
        trains.push_back(crossing.train);
    const rd::Scene* scene = builder.gameObject().scene();
    for (const std::string& path : trains) {
        const rd::GameObject* train = scene ? scene->find(path) : nullptr;
        const auto* consist = train ? train->getComponent<TrainManager>() : nullptr;
        if (!consist)
            problems.push_back(
                rd::format("{}: names the train {}, which the scene does not hold", builder.levelFile, path));
        else if (plan.rival && path == plan.rival->train && !consist->TrainSound)
            problems.push_back(
                rd::format("{}: the rival {} has no TrainSound: the run silences it through the intro",
                           builder.levelFile, path));
    }
    if (builder.chaseCamera && !builder.chaseCamera->getComponent<SmoothFollow>())
        problems.push_back("chaseCamera carries no SmoothFollow for the camera volumes to move");
    // Matters only when the level object has a spawner and a list to choose from; chooseScenery
    // does nothing in the other cases.
    if (builder.getComponent<SpawnEnv>() && !builder.environments.empty() && !plan.environment.empty() &&
        !environmentNamed(builder, plan.environment))
        problems.push_back(rd::format("{}: the environment \"{}\" has no template env_{} among environments",
                                      builder.levelFile, plan.environment, plan.environment));
    if (!plan.branches.empty() && !builder.turnSlider)
        problems.push_back("turnSlider is not set: the level's junctions are switched with it");
}

// The level object's scenery spawner copies the template of the file's environment when it
// starts, which is after this build.
void LevelBuilder::chooseScenery() {
    auto* spawner = getComponent<SpawnEnv>();
    // Having no spawner, no templates or no environment is allowed, and the spawner then keeps the
    // template it was set up with.
    if (!spawner || environments.empty() || environment.empty()) return;
    const rd::Asset<rd::Prefab>* scenery = environmentNamed(*this, environment);
    if (!scenery) {
        rd::Log::error(rd::format("{}: {}: the environment \"{}\" has no template env_{} among environments",
                                  describe(), levelFile, environment, environment));
        return;
    }
    spawner->Env = *scenery;
    spawner->isAirport = environment == "airport";
}

void LevelBuilder::clearBuilt() {
    // Destroying the root takes the objects below it along. The reference and the spline list are
    // cleared with it, so that built() and later readers do not go by a level that is gone.
    if (built_) rd::GameObject::destroy(built_.get());
    built_ = nullptr;
    splines.clear();
}

bool LevelBuilder::buildFrom(const std::string& file) {
    LevelPlan plan;
    // Reading comes before any object is made, so a bad file leaves the builder without a
    // half-built level.
    if (auto problem = readLevel(file, plan)) {
        rd::Log::error(*problem);
        return false;
    }
    rd::GameObject& root = rd::GameObject::create("Level", &gameObject());
    // Recorded before the assembly starts, so clearBuilt can find the root from here on.
    built_ = &root;
    LevelAssembly assembly(*this, plan, root);
    // A train that could not be placed has been logged by then and does not stop the level: the
    // track and the settings are still handed over.
    assembly.build(file);
    splines = assembly.splines();

    missionText = plan.mission;
    time = plan.time;
    // Set before chooseScenery, which picks the template by this field.
    environment = plan.environment;
    chooseScenery();
    // The run reads these values from LevelStats and not from the builder, so they are copied
    // there after each build.
    if (auto* stats = getComponent<LevelStats>()) {
        stats->missionText = missionText;
        stats->time = time;
        stats->splines = splines;
        // A level without a rival train of its own keeps the TrainAI that LevelStats already had.
        if (assembly.rivalTrain()) stats->TrainAI = assembly.rivalTrain();
    }
    rd::Log::info(rd::format("{}: built {} ({:.1f} m of track, {} events)", describe(), file,
                             splines.front()->length(), plan.events.size()));
    return true;
}
