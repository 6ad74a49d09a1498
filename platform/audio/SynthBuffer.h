#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace rd {

// A mono buffer that the sound synthesiser draws into by time, in seconds, with the few steps
// its sounds are made of: tones with an envelope, folding a loop's tail onto its start, fades
// and peak levelling.
class SynthBuffer {
public:
    // One harmonic (or inharmonic) part of a tone: a multiple of the tone's frequency and its level.
    struct Partial {
        double ratio = 1;
        double amplitude = 1;
    };
    // attack: seconds of rise; decay: time constant of an exponential fall while held (0: none);
    // release: seconds of fall after the tone's length.
    struct Envelope {
        double attack = 0.005;
        double decay = 0;
        double release = 0.05;
    };
    struct Vibrato {
        double depth = 0; // fraction of the frequency
        double rate = 0;  // Hz
        double delay = 0; // seconds before it starts
    };

    SynthBuffer(int sampleRate, double seconds);

    int sampleRate() const { return sampleRate_; }
    std::size_t size() const { return samples_.size(); }
    double seconds() const { return static_cast<double>(samples_.size()) / sampleRate_; }
    double timeOf(std::size_t frame) const { return static_cast<double>(frame) / sampleRate_; }
    // The frame at a time, clamped to the buffer.
    std::size_t frameAt(double seconds) const;
    float& operator[](std::size_t frame) { return samples_[frame]; }
    float operator[](std::size_t frame) const { return samples_[frame]; }
    std::vector<float>& samples() { return samples_; }

    // Adds a tone starting at `start` and held for `length` seconds (then released); the buffer
    // cuts what runs past its end.
    void addTone(double start, double length, double frequency, std::span<const Partial> partials,
                 double gain, Envelope envelope, Vibrato vibrato);
    void addTone(double start, double length, double frequency, std::span<const Partial> partials,
                 double gain, Envelope envelope);
    // Adds everything past `loopSeconds` onto the start and cuts the buffer there, so that notes
    // ringing over the loop's end go on at its start, as they would on the next time round.
    void foldLoop(double loopSeconds);
    // Scales the whole buffer so that its loudest sample reaches `peak`.
    void normalise(float peak);
    void fadeIn(double seconds);
    void fadeOut(double seconds);
    float peak() const;

private:
    int sampleRate_;
    std::vector<float> samples_;
};

} // namespace rd
