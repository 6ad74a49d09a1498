/*
 * Turns a level's JSON file into a LevelPlan, or into one line of text saying where the file is
 * wrong and why. LevelPlan::read drives it: the JSON is parsed, readPlan walks the root and hands
 * each section to its own reader, and then the track's total length and the distances along it are
 * checked. The readers judge an entry mostly by itself, while checkDistances compares places with
 * the finished track, so it has to run last. Each step returns an optional Problem, and the first
 * one found travels straight up and ends the reading, leaving the plan partly filled.
 */
#include "game/run/LevelPlan.h"

#include "platform/core/Format.h"
#include "platform/core/NumberText.h"
#include "platform/core/OneLine.h"
#include "platform/scene/JsonValue.h"

#include <algorithm>
#include <cmath>

namespace {

using Json = rd::JsonValue;
constexpr float kPi = 3.14159265358979f;
// The game builds scenery along the whole line, so a line far longer than any level is refused
// rather than built for minutes.
constexpr float kLongestTrack = 50000.0f;

// A problem found while reading the file: where in it, and why.
struct Problem {
    // Path from the root of the file to the offending value, such as branches[0].events[2].at;
    // read() puts it between the file name and the reason.
    std::string place;
    std::string reason;
};
using Found = std::optional<Problem>;

// The order must match LevelPlan::PieceKind, because readPiece casts the index found here straight
// to that enum. Its loop bound of 6 and its error text repeat this list and have to change with
// it.
const char* const kPieceNames[] = {"straight", "curve", "slope", "bridge", "tunnel", "station"};
// The accepted values of an event's "type", matched exactly; the error for an unknown type is put
// together from this list. The names "signal", "swap", "hurdle" and "camera" are also compared as
// literals further down, so renaming one here alone would lose its special handling.
const char* const kEventTypes[] = {"finish", "win",    "fail",     "crash",       "buffers",
                                   "fall",   "signal", "crossing", "camera",      "freeze",
                                   "hurdle", "swap",   "sound",    "train change"};
const char* const kCameraKinds[] = {"height", "distance", "pose"};

// Gives nothing both for a missing key and for a value of another type, so a caller that needs to
// treat an absent key as allowed asks contains() first.
std::optional<float> readNumber(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return std::nullopt;
    return rd::toFloat(it->get<double>());
}

// A number that must be there, above `above` (or at least 0 when `orZero`).
Found requireNumber(const Json& object, const std::string& place, const char* key, float& out, float above,
                    bool orZero = false) {
    // The limit itself is refused unless orZero is set: with above = 0, a speed of 0 fails but a
    // start of 0 passes. A negative value fails in both cases. The out value is written only on
    // success, so a default in it survives a failure.
    auto value = readNumber(object, key);
    if (!value) return Problem{place + "." + key, "is missing or not a number"};
    if (orZero ? *value < above : *value <= above)
        return Problem{place + "." + key,
                       rd::format("is {}; it must be {} {}", *value, orZero ? "at least" : "above", above)};
    out = *value;
    return std::nullopt;
}

// A missing key is no problem and leaves the out value as it was, which lets callers set a default
// beforehand. Unlike requireNumber, this adds no dot between place and key: callers pass
// "events[0]." with the dot, or an empty place for keys at the root.
Found readText(const Json& object, const std::string& place, const char* key, std::string& out) {
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    if (!it->is_string()) return Problem{place + key, "is a text"};
    out = it->get<std::string>();
    return std::nullopt;
}

// Reads one entry of the track list. The key that names the kind also carries its main value: the
// angle in degrees for a curve, the length for the others.
Found readPiece(const Json& entry, const std::string& place, LevelPlan::Piece& piece) {
    using Kind = LevelPlan::PieceKind;
    if (!entry.is_object()) return Problem{place, "a track piece is an object such as {\"straight\": 60}"};
    // Counts the matches instead of stopping at the first, so that an entry such as {"straight":
    // 60, "curve": 30} is refused rather than read as one of the two.
    int kinds = 0;
    for (int k = 0; k < 6; ++k) {
        if (!entry.contains(kPieceNames[k])) continue;
        ++kinds;
        piece.kind = static_cast<Kind>(k);
    }
    if (kinds != 1)
        return Problem{place,
                       "a track piece names exactly one of straight, curve, slope, bridge, tunnel, station"};
    const char* name = kPieceNames[static_cast<int>(piece.kind)];
    auto value = readNumber(entry, name);
    if (!value) return Problem{rd::format("{}.{}", place, name), "is not a number"};
    // Curves are handled before the check for a positive length because their value is an angle,
    // where a negative one is valid and gives the other direction.
    if (piece.kind == Kind::Curve) {
        piece.angle = *value;
        auto radius = readNumber(entry, "radius");
        if (!radius || *radius <= 0) return Problem{place + ".radius", "a curve needs a radius above 0"};
        if (piece.angle == 0 || std::fabs(piece.angle) > 360)
            return Problem{place + ".curve", "the angle is not 0 and at most 360 either way"};
        piece.radius = *radius;
        // Arc length from radius and angle: radius 100 with an angle of 90 or -90 gives 100 * 90 *
        // pi / 180, about 157.1 m. The sign stays in angle only, so the length is positive.
        piece.length = piece.radius * std::fabs(piece.angle) * kPi / 180.0f;
        return std::nullopt;
    }
    if (*value <= 0) return Problem{rd::format("{}.{}", place, name), "the length is above 0"};
    piece.length = *value;
    if (piece.kind == Kind::Slope) {
        auto rise = readNumber(entry, "rise");
        if (!rise) return Problem{place + ".rise", "a slope needs a rise in metres"};
        piece.rise = *rise;
    }
    return std::nullopt;
}

// Reads one event, for the main line and for branches alike. Whether its distance fits the track
// is not known yet; checkDistances decides that.
Found readEvent(const Json& entry, const std::string& place, LevelPlan::Event& event) {
    if (!entry.is_object())
        return Problem{place, "an event is an object such as {\"at\": 50, \"type\": \"finish\"}"};
    if (auto problem = requireNumber(entry, place, "at", event.at, 0, true)) return problem;
    auto type = entry.find("type");
    if (type == entry.end() || !type->is_string()) return Problem{place + ".type", "an event needs a type"};
    event.type = type->get<std::string>();
    bool known = false;
    for (const char* name : kEventTypes)
        known = known || event.type == name;
    if (!known) {
        std::string names;
        for (const char* name : kEventTypes)
            names += (names.empty() ? "" : ", ") + std::string(name);
        return Problem{place + ".type", rd::format("\"{}\" is none of {}", event.type, names)};
    }
    // Length is optional, but once given it must be above 0; leaving the key out keeps the Event's
    // own default.
    if (entry.contains("length"))
        if (auto problem = requireNumber(entry, place, "length", event.length, 0)) return problem;
    if (auto off = entry.find("off"); off != entry.end()) {
        if (!off->is_boolean()) return Problem{place + ".off", "is true or false"};
        event.off = off->get<bool>();
    }
    if (entry.contains("line")) {
        std::string line;
        if (auto problem = readText(entry, place + ".", "line", line)) return problem;
        // Naming a line on any other type of event is refused, even "main", which on a signal is
        // accepted and leaves onRivalLine false.
        if (event.type != "signal" || (line != "rival" && line != "main"))
            return Problem{place + ".line", "only a signal names its line: \"main\" or \"rival\""};
        event.onRivalLine = line == "rival";
    }
    if (event.type == "camera") {
        // Set before reading, so a camera event without a "kind" counts as "height". On other
        // event types the key is not looked at.
        event.kind = "height";
        if (auto problem = readText(entry, place + ".", "kind", event.kind)) return problem;
        bool kindKnown = false;
        for (const char* kind : kCameraKinds)
            kindKnown = kindKnown || event.kind == kind;
        if (!kindKnown)
            return Problem{place + ".kind",
                           rd::format("\"{}\" is none of height, distance, pose", event.kind)};
    }
    return std::nullopt;
}

// The place is a prefix that ends in a dot or is empty, giving events[3] for the main line and
// branches[1].events[3] for a branch. An owner without the key simply has no events.
Found readEvents(const Json& owner, const std::string& place, std::vector<LevelPlan::Event>& events) {
    auto list = owner.find("events");
    if (list == owner.end()) return std::nullopt;
    if (!list->is_array()) return Problem{place + "events", "is a list"};
    for (std::size_t i = 0; i < list->size(); ++i) {
        LevelPlan::Event event;
        if (auto problem = readEvent((*list)[i], rd::format("{}events[{}]", place, i), event)) return problem;
        events.push_back(event);
    }
    return std::nullopt;
}

// The path must begin with a slash. A missing "train" key leaves the text empty and is refused by
// the same test, so a caller for which the train is optional checks for the key first.
Found readTrainPath(const Json& entry, const std::string& place, std::string& train) {
    if (auto problem = readText(entry, place + ".", "train", train)) return problem;
    if (train.empty() || train.front() != '/')
        return Problem{place + ".train", "names the scene's train by its path, such as \"/Rivals/Express\""};
    return std::nullopt;
}

Found readRival(const Json& root, LevelPlan& plan) {
    auto it = root.find("rival");
    if (it == root.end()) return std::nullopt;
    const Json& entry = *it;
    // An entry that is not an object yields no offset here, so it is reported as a missing
    // rival.offset instead of needing an error of its own.
    auto offset = entry.is_object() ? readNumber(entry, "offset") : std::nullopt;
    if (!offset || *offset == 0)
        return Problem{"rival.offset", "a rival line needs a sideways offset other than 0"};
    LevelPlan::Rival rival;
    rival.offset = *offset;
    // A rival line may stand without a train. Speed and start are read, and required, only when a
    // train is named.
    if (entry.contains("train")) {
        if (auto problem = readTrainPath(entry, "rival", rival.train)) return problem;
        if (auto problem = requireNumber(entry, "rival", "speed", rival.speed, 0)) return problem;
        if (auto problem = requireNumber(entry, "rival", "start", rival.start, 0, true)) return problem;
    }
    // Assigned only once the entry has passed, so plan.rival being set means there is a usable
    // rival line; readPlan relies on this for signals.
    plan.rival = rival;
    return std::nullopt;
}

Found readCrossings(const Json& root, LevelPlan& plan) {
    auto list = root.find("crossings");
    if (list == root.end()) return std::nullopt;
    if (!list->is_array()) return Problem{"crossings", "is a list"};
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        const std::string place = rd::format("crossings[{}]", i);
        if (!entry.is_object())
            return Problem{place, "a crossing is an object with at, train, speed and arrive"};
        LevelPlan::Crossing crossing;
        if (auto problem = requireNumber(entry, place, "at", crossing.at, 0)) return problem;
        if (auto problem = readTrainPath(entry, place, crossing.train)) return problem;
        if (crossing.train.empty()) return Problem{place + ".train", "a crossing needs its train"};
        if (auto problem = requireNumber(entry, place, "speed", crossing.speed, 0)) return problem;
        if (auto problem = requireNumber(entry, place, "arrive", crossing.arrive, 0)) return problem;
        if (entry.contains("after")) {
            float after = 0;
            if (auto problem = requireNumber(entry, place, "after", after, 0, true)) return problem;
            // The "after" distance must lie strictly before the crossing: for a crossing at 300,
            // 299 passes and 300 is refused. Without the key, crossing.after keeps its default.
            if (after >= crossing.at)
                return Problem{
                    place + ".after",
                    rd::format("is {}; the train is set off before the crossing at {}", after, crossing.at)};
            crossing.after = after;
        }
        plan.crossings.push_back(crossing);
    }
    return std::nullopt;
}

Found readBranches(const Json& root, LevelPlan& plan) {
    auto list = root.find("branches");
    if (list == root.end()) return std::nullopt;
    if (!list->is_array()) return Problem{"branches", "is a list"};
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        const std::string place = rd::format("branches[{}]", i);
        if (!entry.is_object()) return Problem{place, "a branch is an object with from, offset and events"};
        LevelPlan::Branch branch;
        if (auto problem = requireNumber(entry, place, "from", branch.from, 0)) return problem;
        auto offset = readNumber(entry, "offset");
        // The sign gives the side, so the size is tested: -4 and 4 pass, 3.9 does not.
        // requireNumber can't be used here, since it would turn down the negative side.
        if (!offset || std::fabs(*offset) < 4)
            return Problem{place + ".offset", "a branch runs at least 4 m to one side (negative: left)"};
        branch.offset = *offset;
        if (entry.contains("to")) {
            float to = 0;
            // The end must be more than 60 m past the start: with from = 100, 160 is refused and
            // 161 passes. The reason is extended because the bare limit, 160, appears nowhere in
            // the file.
            if (auto problem = requireNumber(entry, place, "to", to, branch.from + 60))
                return Problem{problem->place,
                               problem->reason + " (60 m past \"from\", room to leave and come back)"};
            // Left unset when the file has no "to"; checkDistances then lets the branch run to the
            // end of the track.
            branch.to = to;
        }
        if (auto problem = readEvents(entry, place + ".", branch.events)) return problem;
        plan.branches.push_back(branch);
    }
    return std::nullopt;
}

// Fills the plan section by section by appending to its lists, without clearing them. Keys that no
// reader asks for are ignored, so a misspelt optional key passes unnoticed.
Found readPlan(const Json& root, LevelPlan& plan) {
    if (!root.is_object()) return Problem{"the file", "a level is a JSON object"};
    auto track = root.find("track");
    if (track == root.end() || !track->is_array() || track->empty())
        return Problem{"track", "a level needs a non-empty list of track pieces"};
    for (std::size_t i = 0; i < track->size(); ++i) {
        LevelPlan::Piece piece;
        if (auto problem = readPiece((*track)[i], rd::format("track[{}]", i), piece)) return problem;
        plan.track.push_back(piece);
    }
    if (auto problem = readText(root, "", "mission", plan.mission)) return problem;
    if (auto problem = readText(root, "", "environment", plan.environment)) return problem;
    // The problem is rewritten because requireNumber joins place and key with a dot, which for the
    // empty root place would report ".time".
    if (root.contains("time"))
        if (auto problem = requireNumber(root, "", "time", plan.time, 0))
            return Problem{"time", "the time limit is a number of seconds above 0"};
    if (auto loop = root.find("loop"); loop != root.end()) {
        if (!loop->is_boolean()) return Problem{"loop", "is true or false"};
        plan.loop = loop->get<bool>();
    }
    if (auto problem = readRival(root, plan)) return problem;
    if (auto problem = readCrossings(root, plan)) return problem;
    if (auto problem = readBranches(root, plan)) return problem;
    if (auto problem = readEvents(root, "", plan.events)) return problem;
    // Needs readRival and readEvents to have run already, since it compares the events with the
    // rival line that was read.
    for (std::size_t i = 0; i < plan.events.size(); ++i)
        if (plan.events[i].onRivalLine && !plan.rival)
            return Problem{rd::format("events[{}].line", i), "the level has no rival line"};
    return std::nullopt;
}

// The farthest point along the track that an event needs. Signals and swaps reach over their
// length, a hurdle takes 10 m, and the other types count as a single point even if they have a
// length. A hurdle at 95 therefore needs a track of at least 105 m.
float lastDistance(const LevelPlan::Event& event) {
    return event.type == "signal" || event.type == "swap" ? event.at + event.length
           : event.type == "hurdle"                       ? event.at + 10
                                                          : event.at;
}

// Checks what can only be judged against the whole track. Distances are measured along the rails,
// slopes included, as trackLength() adds them up. A place exactly at the end of the track is still
// accepted.
Found checkDistances(const LevelPlan& plan) {
    const float length = plan.trackLength();
    auto beyond = [&](const std::string& place, float at) -> Found {
        if (at <= length) return std::nullopt;
        return Problem{place, rd::format("{} lies beyond the end of the track at {}", at, length)};
    };
    for (std::size_t i = 0; i < plan.events.size(); ++i)
        if (auto p = beyond(rd::format("events[{}].at", i), lastDistance(plan.events[i]))) return p;
    for (std::size_t i = 0; i < plan.crossings.size(); ++i)
        if (auto p = beyond(rd::format("crossings[{}].at", i), plan.crossings[i].at)) return p;
    for (std::size_t b = 0; b < plan.branches.size(); ++b) {
        const LevelPlan::Branch& branch = plan.branches[b];
        const std::string place = rd::format("branches[{}]", b);
        // An open-ended branch needs the same 60 m of room: one from 450 on a 500 m track reaches
        // 510 and is refused, with the fault reported at its "from".
        if (auto p = beyond(place + (branch.to ? ".to" : ".from"), branch.to ? *branch.to : branch.from + 60))
            return p;
        // How far the branch's events may reach. A branch with a "to" ends there, or kHandOverRun
        // later when one of its events finishes the run, but never past the end of the track.
        const float end =
            branch.to ? std::min(length, *branch.to + (branch.handsOn() ? LevelPlan::kHandOverRun : 0))
                      : length;
        for (std::size_t i = 0; i < branch.events.size(); ++i) {
            const float at = lastDistance(branch.events[i]);
            // The start of an event is held against the branch's start and its farthest point
            // against the end. On a branch from 100 to 200 that doesn't hand on, a signal at 190
            // with length 15 reaches 205 and is refused.
            if (branch.events[i].at < branch.from || at > end)
                return Problem{
                    rd::format("{}.events[{}].at", place, i),
                    rd::format("{} lies off the branch, which runs from {} to {}", at, branch.from, end)};
        }
    }
    return std::nullopt;
}

} // namespace

// True when at least one event on the branch finishes(); checkDistances then allows its events the
// extra run past "to".
bool LevelPlan::Branch::handsOn() const {
    return std::any_of(events.begin(), events.end(), [](const Event& e) { return e.finishes(); });
}

// A slope's length is its horizontal run, so the distance along it is the hypotenuse: length 40
// with rise 30 counts as 50 m. Event distances are compared with this sum, so it must agree with
// the track as it is laid.
float LevelPlan::trackLength() const {
    float total = 0;
    for (const Piece& piece : track)
        total += piece.kind == PieceKind::Slope ? std::hypot(piece.length, piece.rise) : piece.length;
    return total;
}

// Returns nothing on success and the error line otherwise. Pass a fresh plan, as the lists are
// appended to, and don't use it after an error, when it holds whatever was read before the
// problem.
std::optional<std::string> LevelPlan::read(const std::string& file, LevelPlan& plan) {
    Json root;
    std::string problem;
    if (!Json::read(file, root, problem)) return rd::oneLine(rd::format("level not built: {}", problem));
    auto found = readPlan(root, plan);
    // Runs only on a plan that was read in full. The negated comparison also refuses a total that
    // is not a number, which a plain "greater than" would let through.
    if (!found && !(plan.trackLength() <= kLongestTrack))
        found = Problem{"track", rd::format("the track is longer than {} m", kLongestTrack)};
    if (!found) found = checkDistances(plan);
    if (found) return rd::oneLine(rd::format("{}: {}: {}", file, found->place, found->reason));
    return std::nullopt;
}
