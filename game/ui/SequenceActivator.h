#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <vector>

// Reveals a panel's elements one after another each time the panel opens, each after its own
// wait and with its own sound. The waits count real time, so the reveal also plays on panels
// shown while the game is frozen (pause, results).
class SequenceActivator : public rd::Component {
public:
    // One element of the reveal.
    struct sequence {
        rd::Ref<rd::GameObject> _g;
        float _time = 0.1f; // real seconds after the element before it (after the opening, for the first)
        rd::Asset<rd::AudioClip> _audio;
    };

    std::vector<sequence> _sequence;
    rd::Ref<rd::AudioSource> _ac;

    rd::Routine ActivateSequence();
    void PlaySound(rd::Asset<rd::AudioClip> _audio);

    void onEnable() override;
};
