#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <vector>

// The explosion of a crashed train, played from the moment its object is switched on: the
// fireballs swell and die down, the smoke climbs and spreads, the debris is thrown out and falls,
// the crash sound plays on the object's own audio source, and every chase camera shakes.
class CrashEffect : public rd::Component {
public:
    std::vector<rd::Ref<rd::GameObject>> fireballs;
    std::vector<rd::Ref<rd::GameObject>> smoke;
    std::vector<rd::Ref<rd::GameObject>> debris;
    float shakeSeconds = 0.8f;
    float shakeMetres = 0.6f;

    void onEnable() override;
    void update() override;

private:
    struct Piece {
        rd::Ref<rd::GameObject> object;
        rd::Vec3 start{0};
        rd::Vec3 scale{1};
        rd::Vec3 velocity{0};
    };
    void remember(const std::vector<rd::Ref<rd::GameObject>>& objects, std::vector<Piece>& into);
    void shakeCameras() const;

    std::vector<Piece> fireballs_, smoke_, debris_;
    bool remembered_ = false;
    float age_ = 0;
};
