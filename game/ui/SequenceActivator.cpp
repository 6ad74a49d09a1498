#include "game/ui/SequenceActivator.h"

#include "platform/core/Format.h"
#include "platform/core/TypeRegistry.h"

#include <string>

RD_RECORD_NAMED(SequenceActivator::sequence, "sequence") {
    type.field("_g", &SequenceActivator::sequence::_g)
        .field("_time", &SequenceActivator::sequence::_time)
        .field("_audio", &SequenceActivator::sequence::_audio);
}

RD_COMPONENT(SequenceActivator) {
    type.field("_sequence", &SequenceActivator::_sequence)
        .field("_ac", &SequenceActivator::_ac)
        .operation("ActivateSequence", &SequenceActivator::ActivateSequence)
        .operation("PlaySound", &SequenceActivator::PlaySound);
    type.check([](const SequenceActivator& activator, std::vector<std::string>& problems) {
        for (std::size_t i = 0; i < activator._sequence.size(); ++i)
            if (!activator._sequence[i]._g)
                problems.push_back(rd::format("_sequence entry {} names no element (_g)", i));
    });
}

// The reveal starts before the audio source is looked up; its first sound comes only after the
// first wait, by which time the source is in place.
void SequenceActivator::onEnable() {
    startRoutine(ActivateSequence());
    _ac = getComponent<rd::AudioSource>();
}

rd::Routine SequenceActivator::ActivateSequence() {
    for (const sequence& entry : _sequence)
        entry._g->setActive(false);
    for (std::size_t i = 0; i < _sequence.size(); ++i) {
        co_await rd::waitRealSeconds(_sequence[i]._time);
        if (i >= _sequence.size()) co_return; // the scene shortened the list meanwhile
        _sequence[i]._g->setActive(true);
        PlaySound(_sequence[i]._audio);
    }
}

void SequenceActivator::PlaySound(rd::Asset<rd::AudioClip> _audio) {
    if (_audio && _ac) _ac->PlayOneShot(_audio);
}
