#include "game/run/LevelBuilder.h"

#include "game/run/ChangeTrain.h"
#include "game/run/LevelStats.h"
#include "game/track/ChangeAngle.h"
#include "game/track/Chapy_Script.h"
#include "game/track/CrossAvoid.h"
#include "game/track/FreezeBody.h"
#include "game/track/LevelComplete.h"
#include "game/track/LevelFail.h"
#include "game/track/PlaySound.h"
#include "game/track/RemoveHurdle.h"
#include "game/track/Signal.h"
#include "game/track/TrackTags.h"
#include "game/track/TrainCrash.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrackRenderer.h"
#include "platform/scene/SceneReader.h"
#include "platform/ui/Slider.h"

#include <cmath>
#include <optional>

RD_COMPONENT(LevelBuilder) {
    type.field("levelFile", &LevelBuilder::levelFile)
        .field("chaseCamera", &LevelBuilder::chaseCamera)
        .field("hurdleButton", &LevelBuilder::hurdleButton)
        .field("throttle", &LevelBuilder::throttle)
        .field("swapSlider", &LevelBuilder::swapSlider)
        .field("turnSlider", &LevelBuilder::turnSlider)
        .field("changeSound", &LevelBuilder::changeSound)
        .field("missionText", &LevelBuilder::missionText)
        .field("time", &LevelBuilder::time)
        .field("environment", &LevelBuilder::environment)
        .field("splines", &LevelBuilder::splines)
        .operation("Build", &LevelBuilder::Build)
        .check(&LevelBuilder::findProblems);
}

namespace {

using Json = nlohmann::json;

constexpr float kPointSpacing = 10.0f; // metres between the points laid along straights and slopes
constexpr float kCurveStep = 5.0f;     // metres of arc between the points laid along curves
constexpr float kPi = 3.14159265358979f;

// A problem found while reading the file: where in it, and why.
struct Problem {
    std::string place;
    std::string reason;
};

enum class PieceKind { Straight, Curve, Slope, Bridge, Tunnel, Station };

struct Piece {
    PieceKind kind = PieceKind::Straight;
    float length = 0; // along the ground; a curve's is its arc
    float angle = 0;  // curves: degrees, positive to the right
    float radius = 0;
    float rise = 0; // slopes: metres up (negative: down)
};

struct Event {
    std::string type;
    float at = 0;
    float length = 0; // signals: from the red volume to the green one
    bool off = false; // camera and freeze: the volume that undoes the effect
};

struct LevelPlan {
    std::vector<Piece> track;
    std::vector<Event> events;
    std::string mission;
    float time = 0;
    std::string environment;
    std::optional<float> rivalOffset;
};

// A point laid along the track, with the heading of the track there.
struct LaidPoint {
    rd::Vec3 position;
    rd::Vec3 heading;
};

// Where a piece with a model ends up, by its distance along the track.
struct PlacedPiece {
    PieceKind kind;
    float start = 0;
    float length = 0;
};

const char* const kPieceNames[] = {"straight", "curve", "slope", "bridge", "tunnel", "station"};
const char* const kEventTypes[] = {"finish", "fail",   "crash", "signal", "crossing",    "camera",
                                   "freeze", "hurdle", "swap",  "sound",  "train change"};

std::optional<float> readNumber(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return std::nullopt;
    return it->get<float>();
}

std::optional<Problem> readPiece(const Json& entry, const std::string& place, Piece& piece) {
    if (!entry.is_object()) return Problem{place, "a track piece is an object such as {\"straight\": 60}"};
    int kinds = 0;
    for (int k = 0; k < 6; ++k) {
        if (!entry.contains(kPieceNames[k])) continue;
        ++kinds;
        piece.kind = static_cast<PieceKind>(k);
    }
    if (kinds != 1)
        return Problem{place,
                       "a track piece names exactly one of straight, curve, slope, bridge, tunnel, station"};
    const char* name = kPieceNames[static_cast<int>(piece.kind)];
    auto value = readNumber(entry, name);
    if (!value) return Problem{rd::format("{}.{}", place, name), "is not a number"};
    if (piece.kind == PieceKind::Curve) {
        piece.angle = *value;
        auto radius = readNumber(entry, "radius");
        if (!radius || *radius <= 0) return Problem{place + ".radius", "a curve needs a radius above 0"};
        if (piece.angle == 0 || std::fabs(piece.angle) > 360)
            return Problem{place + ".curve", "the angle is not 0 and at most 360 either way"};
        piece.radius = *radius;
        piece.length = piece.radius * std::fabs(piece.angle) * kPi / 180.0f;
        return std::nullopt;
    }
    if (*value <= 0) return Problem{rd::format("{}.{}", place, name), "the length is above 0"};
    piece.length = *value;
    if (piece.kind == PieceKind::Slope) {
        auto rise = readNumber(entry, "rise");
        if (!rise) return Problem{place + ".rise", "a slope needs a rise in metres"};
        piece.rise = *rise;
    }
    return std::nullopt;
}

std::optional<Problem> readEvent(const Json& entry, const std::string& place, Event& event) {
    if (!entry.is_object())
        return Problem{place, "an event is an object such as {\"at\": 50, \"type\": \"finish\"}"};
    auto at = readNumber(entry, "at");
    if (!at || *at < 0) return Problem{place + ".at", "an event needs a distance of 0 or more"};
    event.at = *at;
    auto type = entry.find("type");
    if (type == entry.end() || !type->is_string()) return Problem{place + ".type", "an event needs a type"};
    event.type = type->get<std::string>();
    bool known = false;
    for (const char* name : kEventTypes)
        known = known || event.type == name;
    if (!known)
        return Problem{place + ".type",
                       rd::format("\"{}\" is none of finish, fail, crash, signal, crossing, camera, "
                                  "freeze, hurdle, swap, sound, train change",
                                  event.type)};
    event.length = readNumber(entry, "length").value_or(40.0f);
    if (event.length <= 0) return Problem{place + ".length", "the length is above 0"};
    auto off = entry.find("off");
    if (off != entry.end()) {
        if (!off->is_boolean()) return Problem{place + ".off", "is true or false"};
        event.off = off->get<bool>();
    }
    return std::nullopt;
}

std::optional<Problem> readPlan(const Json& root, LevelPlan& plan) {
    if (!root.is_object()) return Problem{"the file", "a level is a JSON object"};
    auto track = root.find("track");
    if (track == root.end() || !track->is_array() || track->empty())
        return Problem{"track", "a level needs a non-empty list of track pieces"};
    for (std::size_t i = 0; i < track->size(); ++i) {
        Piece piece;
        if (auto problem = readPiece((*track)[i], rd::format("track[{}]", i), piece)) return problem;
        plan.track.push_back(piece);
    }
    auto mission = root.find("mission");
    if (mission != root.end()) {
        if (!mission->is_string()) return Problem{"mission", "is a text"};
        plan.mission = mission->get<std::string>();
    }
    auto environment = root.find("environment");
    if (environment != root.end()) {
        if (!environment->is_string()) return Problem{"environment", "is a text"};
        plan.environment = environment->get<std::string>();
    }
    if (root.contains("time")) {
        auto time = readNumber(root, "time");
        if (!time || *time <= 0) return Problem{"time", "the time limit is a number of seconds above 0"};
        plan.time = *time;
    }
    if (root.contains("rival")) {
        const Json& rival = root["rival"];
        auto offset = rival.is_object() ? readNumber(rival, "offset") : std::nullopt;
        if (!offset || *offset == 0)
            return Problem{"rival.offset", "a rival line needs a sideways offset other than 0"};
        plan.rivalOffset = *offset;
    }
    auto events = root.find("events");
    if (events != root.end()) {
        if (!events->is_array()) return Problem{"events", "is a list"};
        for (std::size_t i = 0; i < events->size(); ++i) {
            Event event;
            if (auto problem = readEvent((*events)[i], rd::format("events[{}]", i), event)) return problem;
            plan.events.push_back(event);
        }
    }
    return std::nullopt;
}

float trackLength(const std::vector<Piece>& track) {
    float total = 0;
    for (const Piece& piece : track)
        total += piece.kind == PieceKind::Slope ? std::hypot(piece.length, piece.rise) : piece.length;
    return total;
}

std::optional<Problem> checkEventsOnTrack(const LevelPlan& plan) {
    float length = trackLength(plan.track);
    for (std::size_t i = 0; i < plan.events.size(); ++i) {
        const Event& event = plan.events[i];
        float last = event.type == "signal" ? event.at + event.length : event.at;
        if (last > length)
            return Problem{rd::format("events[{}].at", i),
                           rd::format("{} lies beyond the end of the track at {}", last, length)};
    }
    return std::nullopt;
}

rd::Vec3 rightOf(rd::Vec3 heading) {
    return rd::Vec3(heading.z, 0, -heading.x);
}

// Lays the track's points, from the origin heading +Z, each piece starting where the last ended.
class TrackLayer {
public:
    std::vector<LaidPoint> points{{rd::Vec3(0), rd::kForward}};
    std::vector<PlacedPiece> placed;

    void lay(const Piece& piece) {
        float start = distance_;
        if (piece.kind == PieceKind::Curve)
            layCurve(piece);
        else
            layLine(piece.length, piece.kind == PieceKind::Slope ? piece.rise : 0);
        placed.push_back({piece.kind, start, distance_ - start});
    }

private:
    void layLine(float length, float rise) {
        LaidPoint from = points.back();
        int steps = std::max(1, static_cast<int>(std::ceil(length / kPointSpacing)));
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(steps);
            points.push_back(
                {from.position + from.heading * (length * t) + rd::Vec3(0, rise * t, 0), from.heading});
        }
        distance_ += std::hypot(length, rise);
    }

    void layCurve(const Piece& piece) {
        LaidPoint from = points.back();
        float turn = piece.angle * kPi / 180.0f;
        float side = turn > 0 ? 1.0f : -1.0f;
        rd::Vec3 right = rightOf(from.heading) * side;
        int steps = std::max(2, static_cast<int>(std::ceil(piece.length / kCurveStep)));
        for (int i = 1; i <= steps; ++i) {
            float phi = std::fabs(turn) * static_cast<float>(i) / static_cast<float>(steps);
            rd::Vec3 position =
                from.position + piece.radius * (std::sin(phi) * from.heading + (1 - std::cos(phi)) * right);
            rd::Vec3 heading = std::cos(phi) * from.heading + std::sin(phi) * right;
            points.push_back({position, glm::normalize(heading)});
        }
        distance_ += piece.length;
    }

    float distance_ = 0;
};

rd::Spline& makeSpline(rd::GameObject& parent, const std::string& name, const std::vector<LaidPoint>& points,
                       float sideways) {
    rd::GameObject& object = rd::GameObject::create(name, &parent);
    object.setTag(std::string(TrackTags::Splines));
    auto* spline = object.addComponent<rd::Spline>();
    for (const LaidPoint& point : points)
        spline->addPoint(point.position + rightOf(point.heading) * sideways);
    object.addComponent<rd::TrackRenderer>();
    return *spline;
}

// Stands an object on the track at a distance, facing along it.
void standOnTrack(rd::GameObject& object, const rd::Spline& spline, float distance,
                  rd::Vec3 sideways = rd::Vec3(0)) {
    rd::Quat facing = rd::lookRotation(spline.directionAt(distance));
    object.transform().setPosition(spline.positionAt(distance) + facing * sideways);
    object.transform().setRotation(facing);
}

rd::GameObject& makeModel(rd::GameObject& parent, const std::string& name, const std::string& model) {
    rd::GameObject& object = rd::GameObject::create(name, &parent);
    object.addComponent<rd::MeshRenderer>()->model = model;
    return object;
}

// The far portal looks back along the track, so that its bore runs into the tunnel.
void placeTunnelExit(rd::GameObject& portal, const rd::Spline& spline, float distance) {
    standOnTrack(portal, spline, distance);
    portal.transform().setRotation(rd::lookRotation(-spline.directionAt(distance)));
}

void placeModels(rd::GameObject& parent, const rd::Spline& spline, const std::vector<PlacedPiece>& placed) {
    for (const PlacedPiece& piece : placed) {
        float middle = piece.start + piece.length / 2;
        switch (piece.kind) {
        case PieceKind::Bridge:
            standOnTrack(makeModel(parent, rd::format("Bridge {:.0f}", piece.start), "bridge_steel"), spline,
                         middle);
            break;
        case PieceKind::Tunnel:
            standOnTrack(makeModel(parent, rd::format("Tunnel in {:.0f}", piece.start), "tunnel_portal"),
                         spline, piece.start);
            placeTunnelExit(makeModel(parent, rd::format("Tunnel out {:.0f}", piece.start), "tunnel_portal"),
                            spline, piece.start + piece.length);
            break;
        case PieceKind::Station:
            standOnTrack(makeModel(parent, rd::format("Station {:.0f}", piece.start), "station"), spline,
                         middle);
            break;
        default:
            break;
        }
    }
}

// A trigger box across the track, tall and wide enough for a train to pass through.
rd::GameObject& makeVolume(rd::GameObject& parent, const std::string& name, std::string_view tag,
                           const rd::Spline& spline, float distance) {
    rd::GameObject& object = rd::GameObject::create(name, &parent);
    if (!tag.empty()) object.setTag(std::string(tag));
    auto* box = object.addComponent<rd::BoxCollider>();
    box->isTrigger = true;
    box->size = rd::Vec3(6, 5, 2);
    box->center = rd::Vec3(0, 2.5f, 0);
    standOnTrack(object, spline, distance);
    return object;
}

void buildSignal(rd::GameObject& parent, const rd::Spline& spline, const Event& event) {
    rd::GameObject& red = makeModel(parent, rd::format("Signal red {:.0f}", event.at), "signal_red");
    rd::GameObject& green = makeModel(parent, rd::format("Signal green {:.0f}", event.at), "signal_green");
    standOnTrack(red, spline, event.at, rd::Vec3(3.5f, 0, 0));
    standOnTrack(green, spline, event.at, rd::Vec3(3.5f, 0, 0));
    for (bool on : {true, false}) {
        float at = on ? event.at : event.at + event.length;
        auto& volume = makeVolume(parent, rd::format("Signal {} {:.0f}", on ? "on" : "off", at),
                                  on ? TrackTags::SignalOn : TrackTags::SignalOff, spline, at);
        auto* signal = volume.addComponent<Signal>();
        signal->red = &red;
        signal->green = &green;
    }
}

void buildCrash(rd::GameObject& parent, const rd::Spline& spline, const Event& event) {
    rd::GameObject& block = makeModel(parent, rd::format("Crash {:.0f}", event.at), "hurdle_block");
    auto* box = block.addComponent<rd::BoxCollider>();
    box->size = rd::Vec3(3, 2, 1);
    box->center = rd::Vec3(0, 1, 0);
    block.addComponent<TrainCrash>();
    standOnTrack(block, spline, event.at);
}

void buildHurdle(rd::GameObject& parent, const rd::Spline& spline, const Event& event) {
    auto& zone = makeVolume(parent, rd::format("Hurdle zone {:.0f}", event.at), "", spline, event.at);
    zone.getComponent<rd::BoxCollider>()->size = rd::Vec3(6, 5, 10);
    rd::GameObject& hurdle = makeModel(parent, rd::format("Hurdle {:.0f}", event.at), "hurdle_barrels");
    auto* box = hurdle.addComponent<rd::BoxCollider>();
    box->size = rd::Vec3(2, 1.5f, 1);
    box->center = rd::Vec3(0, 0.75f, 0);
    hurdle.addComponent<rd::Rigidbody>();
    standOnTrack(hurdle, spline, std::min(event.at + 10, spline.length()));
    zone.addComponent<RemoveHurdle>()->Hurdle = &hurdle;
}

void buildEvent(rd::GameObject& parent, const rd::Spline& spline, const Event& event) {
    std::string name = rd::format("{} {:.0f}", event.type, event.at);
    if (event.type == "finish") makeVolume(parent, name, "", spline, event.at).addComponent<LevelComplete>();
    if (event.type == "fail") makeVolume(parent, name, "", spline, event.at).addComponent<LevelFail>();
    if (event.type == "crossing") {
        makeVolume(parent, name, "", spline, event.at).addComponent<CrossAvoid>();
        standOnTrack(makeModel(parent, name + " road", "level_crossing"), spline, event.at);
    }
    if (event.type == "camera")
        makeVolume(parent, name, event.off ? TrackTags::AngleOff : TrackTags::AngleOn, spline, event.at)
            .addComponent<ChangeAngle>();
    if (event.type == "freeze")
        makeVolume(parent, name, event.off ? TrackTags::FreezeOff : TrackTags::FreezeOn, spline, event.at)
            .addComponent<FreezeBody>();
    if (event.type == "swap") makeVolume(parent, name, "", spline, event.at).addComponent<Chapy_Script>();
    if (event.type == "sound") makeVolume(parent, name, "", spline, event.at).addComponent<PlaySound>();
    if (event.type == "train change")
        makeVolume(parent, name, "", spline, event.at).addComponent<ChangeTrain>();
    if (event.type == "signal") buildSignal(parent, spline, event);
    if (event.type == "crash") buildCrash(parent, spline, event);
    if (event.type == "hurdle") buildHurdle(parent, spline, event);
}

// Reads and checks a level file whole; the problem, when there is one, is its error line.
std::optional<std::string> readLevel(const std::string& file, LevelPlan& plan) {
    nlohmann::json root;
    std::string problem;
    if (!rd::SceneReader::readJson(file, root, problem)) return rd::format("level not built: {}", problem);
    auto found = readPlan(root, plan);
    if (!found) found = checkEventsOnTrack(plan);
    if (found) return rd::format("{}: {}: {}", file, found->place, found->reason);
    return std::nullopt;
}

} // namespace

void LevelBuilder::start() {
    if (!built() && !levelFile.empty()) Build();
}

void LevelBuilder::Build() {
    clearBuilt();
    buildFrom(levelPath());
}

std::string LevelBuilder::levelPath() const {
    const rd::Engine* engine = rd::Engine::current();
    return (engine ? engine->options().assetsDir / levelFile : std::filesystem::path(levelFile)).string();
}

void LevelBuilder::findProblems(const LevelBuilder& builder, std::vector<std::string>& problems) {
    if (builder.levelFile.empty()) {
        problems.push_back("names no level file to build");
        return;
    }
    LevelPlan plan;
    if (auto problem = readLevel(builder.levelPath(), plan)) problems.push_back(*problem);
}

void LevelBuilder::clearBuilt() {
    if (built_) rd::GameObject::destroy(built_.get());
    built_ = nullptr;
    splines.clear();
}

bool LevelBuilder::buildFrom(const std::string& file) {
    LevelPlan plan;
    if (auto problem = readLevel(file, plan)) {
        rd::Log::error(*problem);
        return false;
    }

    TrackLayer layer;
    for (const Piece& piece : plan.track)
        layer.lay(piece);
    rd::GameObject& root_ = rd::GameObject::create("Level", &gameObject());
    built_ = &root_;
    rd::Spline& main = makeSpline(root_, "Track", layer.points, 0);
    splines.push_back(&main);
    if (plan.rivalOffset)
        splines.push_back(&makeSpline(root_, "Rival track", layer.points, *plan.rivalOffset));
    placeModels(root_, main, layer.placed);
    for (const Event& event : plan.events)
        buildEvent(root_, main, event);

    missionText = plan.mission;
    time = plan.time;
    environment = plan.environment;
    if (auto* stats = getComponent<LevelStats>()) {
        stats->missionText = missionText;
        stats->time = time;
        stats->splines = splines;
    }
    rd::Log::info(rd::format("{}: built {} ({:.1f} m of track, {} events)", describe(), file, main.length(),
                             plan.events.size()));
    return true;
}
