#pragma once

#include "game/run/LevelRunFixture.h"
#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Label.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

// The level scene "LevelInterface" (tests/fixtures/scenes/LevelInterface.json): twenty career and
// twenty racing levels of 90 s, the endless level, two trains and the endless train, and the
// whole interface of a level: clock, level and distance displays, pause, loading and result
// panels (the win panel with its reward counter), two sources to mute and the driving controls.
class LevelInterfaceFixture : public LevelRunFixture {
protected:
    void enter(Choice choice, const std::function<void()>& beforeStart = {}) {
        playIn("LevelInterface", choice, beforeStart);
    }

    static std::string text(const std::string& path) { return object(path).getComponent<rd::Label>()->text; }
    static rd::AudioSource& source(const std::string& path) {
        return *object(path).getComponent<rd::AudioSource>();
    }
    static int coins() { return rd::PreferenceStore::current().getInt("Coins"); }

    // Which result panel is up, or "" while none is.
    static std::string panelShown() {
        if (active("/Canvas/WinPanel")) return "win";
        if (active("/Canvas/LosePanel")) return "lose";
        if (active("/Canvas/DistancePanel")) return "distance";
        return "";
    }

    // The clips played once on the source at `path` while `seconds` of real time run, in order,
    // leaving out those that an earlier call heard already.
    std::vector<std::string> oneShotsDuring(const std::string& path, double seconds) {
        std::vector<std::string> heard;
        const auto listen = [&] {
            for (const auto& shot : source(path).channel()->oneShots())
                if (heardShots_.insert(shot.id).second) heard.push_back(shot.clip->name());
        };
        listen();
        const double until = rd::Time::unscaledTime() + seconds;
        while (rd::Time::unscaledTime() < until - 1e-9) {
            frames(1, kStep);
            listen();
        }
        return heard;
    }

private:
    std::set<std::uint64_t> heardShots_;
};
