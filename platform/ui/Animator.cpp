/*
 * Runs a clip's clock each frame, poses the target objects from interpolated keys and calls
 * operations when the clip passes their times. Play() and update() share playing_, the index of
 * the running clip or -1 for none, and time_, the seconds into it. Both pose through apply() and
 * then go to fireEvents(), so the called operations find the objects already posed; only the last
 * stretch of a looping lap fires its events before the new pose. The type registrations let tracks
 * and events work by name: opacity looks up a colour field, an event looks up an operation.
 */
#include "platform/ui/Animator.h"

#include "platform/core/Format.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace rd {
namespace {

// Holds the first value before the first key and the last value after the last one. With keys of 0
// at 1 s and 10 at 3 s, 2.5 s gives t = 0.75 and so 7.5. Two keys at the same time make a jump:
// the earlier one is read at that exact time, the later one just after it.
Vec3 sample(const std::vector<AnimationKey>& keys, float at) {
    if (keys.empty()) return {0, 0, 0};
    if (at <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (at <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float t = span > 0 ? (at - keys[i - 1].time) / span : 1.0f;
            return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * t;
        }
    return keys.back().value;
}

// Finds the colour through the type registry, so it needs no knowledge of the component types.
// Every component with a matching field gets the alpha, not just the first.
void setOpacity(GameObject& object, float alpha) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.componentAt(i);
        const Field* field = c.typeInfo().findField("color");
        if (field && field->type->kind == FieldKind::Color)
            static_cast<Color*>(field->address(static_cast<void*>(&c)))->a = std::clamp(alpha, 0.0f, 1.0f);
    }
}

Value argumentOf(const std::string& text) {
    if (text.empty()) return {};
    char* end = nullptr;
    const double d = std::strtod(text.c_str(), &end);
    // The number must use up the whole text: "12" becomes a number, "12 px" stays text.
    if (end == text.c_str() + text.size()) return Value(d);
    return Value(text);
}

} // namespace

RD_ENUM(AnimatedProperty, "Position", "Rotation", "Scale", "Opacity");

RD_RECORD(AnimationKey) {
    type.field("time", &AnimationKey::time).field("value", &AnimationKey::value);
}

RD_RECORD(AnimationTrack) {
    type.field("target", &AnimationTrack::target)
        .field("property", &AnimationTrack::property)
        .field("keys", &AnimationTrack::keys);
}

RD_RECORD(AnimationEvent) {
    type.field("time", &AnimationEvent::time)
        .field("target", &AnimationEvent::target)
        .field("operation", &AnimationEvent::operation)
        .field("argument", &AnimationEvent::argument);
}

RD_RECORD(AnimationClip) {
    type.field("name", &AnimationClip::name)
        .field("length", &AnimationClip::length)
        .field("loop", &AnimationClip::loop)
        .field("tracks", &AnimationClip::tracks)
        .field("events", &AnimationClip::events);
}

RD_COMPONENT(Animator) {
    type.field("clips", &Animator::clips)
        .field("playOnEnable", &Animator::playOnEnable)
        .field("useRealTime", &Animator::useRealTime)
        .field("speed", &Animator::speed)
        .operation("Play", &Animator::Play)
        .operation("Stop", &Animator::Stop)
        .check([](const Animator& a, std::vector<std::string>& problems) {
            for (const auto& clip : a.clips) {
                // Negated so that a length that is not a number is reported too.
                if (!(clip.length > 0))
                    problems.push_back(format("clip '{}' needs a length above 0", clip.name));
                for (const auto& track : clip.tracks) {
                    if (!track.target.empty() && !a.gameObject().find(track.target))
                        problems.push_back(format("clip '{}': no object at '{}'", clip.name, track.target));
                    // Equal times pass, since they are how a track jumps from one value to
                    // another.
                    for (std::size_t k = 1; k < track.keys.size(); ++k)
                        if (track.keys[k].time < track.keys[k - 1].time)
                            problems.push_back(format("clip '{}': the keys of '{}' go back in time",
                                                      clip.name, track.target));
                }
            }
            if (!a.playOnEnable.empty() && std::none_of(a.clips.begin(), a.clips.end(), [&](const auto& c) {
                    return c.name == a.playOnEnable;
                }))
                problems.push_back(format("no clip named '{}' to play", a.playOnEnable));
        });
}

const std::string& Animator::currentClip() const {
    // The result is a reference, so the empty name has to outlive the call.
    static const std::string none;
    return playing_ >= 0 ? clips[static_cast<std::size_t>(playing_)].name : none;
}

// The first clip with the name wins, and an empty name takes the first clip. An unknown name is
// logged and leaves the running clip as it was.
void Animator::Play(std::string clip) {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == clip || (clip.empty() && i == 0)) {
            playing_ = static_cast<int>(i);
            time_ = 0;
            apply(clips[i], 0);
            // Starting from -1 lets events at time 0 fire, as a range leaves out its lower end.
            fireEvents(clips[i], -1, 0);
            return;
        }
    Log::error(format("{}: no animation clip named '{}'", describe(), clip));
}

void Animator::Stop() {
    playing_ = -1;
}

void Animator::onEnable() {
    if (!clips.empty()) Play(playOnEnable);
}

void Animator::update() {
    if (playing_ < 0) return;
    // Kept because an event's operation may destroy this animator; the id can then be looked up
    // without touching members.
    const ObjectId self = id();
    // This reference and the index both rely on the list of clips staying unchanged while the
    // events run.
    const AnimationClip& clip = clips[static_cast<std::size_t>(playing_)];
    const float step = (useRealTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed;
    const float from = time_;
    float to = from + step;
    // With length 2, going from 1.9 by 0.3 fires the events after 1.9 up to 2, wraps 2.2 to 0.2,
    // then fires those from 0 to 0.2. A step of several laps still wraps just once.
    if (to >= clip.length && clip.loop && clip.length > 0) {
        fireEvents(clip, from, clip.length);
        if (!Object::find(self) || playing_ < 0) return;
        to = std::fmod(to, clip.length);
        time_ = to;
        apply(clip, to);
        fireEvents(clip, -1, to);
        return;
    }
    // Stopping exactly at the length gives the final pose and lets events placed at the very end
    // fire.
    to = std::min(to, clip.length);
    time_ = to;
    apply(clip, to);
    fireEvents(clip, from, to);
    // Tests time_ rather than the local value, since an event may have called Play() and set the
    // clock back to 0; that new run must go on.
    if (Object::find(self) && playing_ >= 0 && time_ >= clip.length && !clip.loop) playing_ = -1;
}

void Animator::apply(const AnimationClip& clip, float at) {
    for (const auto& track : clip.tracks) {
        GameObject* target = track.target.empty() ? &gameObject() : gameObject().find(track.target);
        // A track without keys must be skipped, because sampling it would give zeros and overwrite
        // the property.
        if (!target || track.keys.empty()) continue;
        const Vec3 v = sample(track.keys, at);
        switch (track.property) {
        case AnimatedProperty::Position:
            target->transform().setLocalPosition(v);
            break;
        case AnimatedProperty::Rotation:
            target->transform().setLocalEulerAngles(v);
            break;
        case AnimatedProperty::Scale:
            target->transform().setLocalScale(v);
            break;
        case AnimatedProperty::Opacity:
            setOpacity(*target, v.x);
            break;
        }
    }
}

// Leaving out the lower end makes adjoining frames share no event: one at 0.5 fires in the step
// from 0.4 to 0.5, not in the step from 0.5 to 0.6. A step of 0 fires nothing.
void Animator::fireEvents(const AnimationClip& clip, float from, float to) {
    // An event fires when the clip passes its time: after `from`, up to and including `to`.
    for (const auto& event : clip.events)
        if (event.time > from && event.time <= to) call(event);
}

void Animator::call(const AnimationEvent& event) {
    GameObject* target = event.target.empty() ? &gameObject() : gameObject().find(event.target);
    if (!target) {
        Log::error(format("{}: animation event: no object at '{}'", describe(), event.target));
        return;
    }
    for (std::size_t i = 0; i < target->componentCount(); ++i) {
        Component& c = target->componentAt(i);
        if (const Operation* op = c.typeInfo().findOperation(event.operation)) {
            const Value arg = argumentOf(event.argument);
            Lifecycle::dispatch(c, event.operation, [&] { op->call(c, arg); });
            // Returns at once, so the target is not used again after an operation that may have
            // changed or destroyed it.
            return;
        }
    }
    Log::error(
        format("{}: animation event: {} has no operation '{}'", describe(), target->path(), event.operation));
}

} // namespace rd
