#pragma once

#include <optional>
#include <string>
#include <vector>

// A level as its compact file under assets/levels/ describes it: the main line as a sequence of
// pieces, the events placed along it at distances, and the lines that go with it (a rival's
// parallel line, crossing lines with their trains, branches on junctions). The format is
// described in assets/levels/README.md.
struct LevelPlan {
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
        float at = 0;             // metres along the main line
        float length = 40;        // signals: from the red volume to the green one; swap zones: their length
        bool off = false;         // camera and freeze: the volume that undoes the effect
        std::string kind;         // camera: "height", "distance" or "pose"
        bool onRivalLine = false; // signal: its volumes stand on the rival's line, which the rival switches

        bool finishes() const { return type == "finish" || type == "win"; }
    };

    struct Rival {
        float offset = 0;  // metres to the right of the main line (negative: left)
        std::string train; // scene path of the rival's train
        float speed = 0;
        float start = 0; // where the rival's front stands at the start, metres along its line
    };

    struct Crossing {
        float at = 0; // where the crossing line meets the main line
        std::string train;
        float speed = 0;
        float arrive = 0; // seconds after the level starts that the train's front reaches the main line
        // Where on the main line the player's train sets the crossing's train off; `arrive` then
        // counts from that moment. Without it the train leaves when the level starts.
        std::optional<float> after;
    };

    struct Branch {
        float from = 0;
        std::optional<float> to; // none: a siding that runs on to the end of the main line
        float offset = 0;        // negative: a left junction, which stays switched
        std::vector<Event> events;

        // A branch with a finish on it is not joined at its end: it runs on along the main line
        // for kHandOverRun metres past `to` and the finish hands the train on.
        bool handsOn() const;
    };

    static constexpr float kHandOverRun = 40.0f;

    std::vector<Piece> track;
    std::vector<Event> events;
    std::string mission;
    float time = 0;
    std::string environment;
    bool loop = false;
    std::optional<Rival> rival;
    std::vector<Crossing> crossings;
    std::vector<Branch> branches;

    // The main line's length along the pieces (a slope's is its incline).
    float trackLength() const;

    // Reads and checks a level file whole; the problem, when there is one, is its error line
    // naming the file, the place in it and the reason.
    static std::optional<std::string> read(const std::string& file, LevelPlan& plan);
};
