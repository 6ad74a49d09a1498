#pragma once

#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace rd {

enum class AnimatedProperty : int { Position, Rotation, Scale, Opacity };

// One key of a track: at `time` seconds into the clip the property has `value` (rotation in
// degrees; opacity in `value.x`). Between keys the value moves in a straight line.
struct AnimationKey {
    float time = 0;
    Vec3 value{0, 0, 0};
};

// How one property of one object changes over a clip. `target` is a path relative to the
// animator's object ("" is the object itself).
struct AnimationTrack {
    std::string target;
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<AnimationKey> keys;
};

// A call of a registered operation when the clip passes `time` (as a button would call it):
// the first component of the target object that has the operation gets it.
struct AnimationEvent {
    float time = 0;
    std::string target;
    std::string operation;
    std::string argument; // empty: none; a number or a text otherwise
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
};

// Plays simple keyframed animations of position, rotation, scale and opacity on its object and
// its descendants, with events that call operations by name (intro shots, banners, panels).
// Enabling it plays `playOnEnable` from the start; disabling it stops where it is.
// Opacity is written to the alpha of the target's colour field (labels and images).
class Animator : public Component {
public:
    std::vector<AnimationClip> clips;
    std::string playOnEnable; // empty: the first clip
    bool useRealTime = false; // count real time, so that it also plays on a frozen game
    float speed = 1;

    void Play(std::string clip);
    void Stop();
    bool isPlaying() const { return playing_ >= 0; }
    float time() const { return time_; }
    const std::string& currentClip() const;

    void onEnable() override;
    void onDisable() override { Stop(); }
    void update() override;

private:
    void apply(const AnimationClip& clip, float at);
    void fireEvents(const AnimationClip& clip, float from, float to);
    void call(const AnimationEvent& event);

    int playing_ = -1;
    float time_ = 0;
};

} // namespace rd
