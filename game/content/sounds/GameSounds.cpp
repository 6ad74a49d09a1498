#include "content/SoundsVersion.h"
#include "platform/audio/Biquad.h"
#include "platform/audio/SoundSynth.h"
#include "platform/audio/SynthBuffer.h"
#include "platform/audio/SynthNoise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

// The game's sounds, made from scratch since it ships no recordings: engine loops, horn, brake,
// crash, fall, interface clicks, coin, typing, result stings, music loops, the signal, and the
// murmur that stands in for a spoken line whose recording is missing. Every sound comes out the
// same on every run.
namespace rd {
namespace {

using Shape = Biquad::Shape;
using Partial = SynthBuffer::Partial;
using Envelope = SynthBuffer::Envelope;
using Vibrato = SynthBuffer::Vibrato;

constexpr int kRate = SoundSynth::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

double midiToHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

double decayFrom(double t, double timeConstant) {
    return t < 0 ? 0.0 : std::exp(-t / timeConstant);
}

std::vector<float> noiseTable(std::size_t frames, std::uint32_t seed) {
    SynthNoise noise(seed);
    std::vector<float> table(frames);
    for (float& v : table)
        v = noise.next();
    return table;
}

// Draws a seamless loop: `sample` gets the frame within the loop and is called for two rounds,
// of which the second is kept, so that every filter has already run once round the loop and its
// end flows into its start. Everything `sample` draws must repeat with the loop.
SynthBuffer drawLoop(double seconds, const std::function<float(std::size_t)>& sample) {
    SynthBuffer out(kRate, seconds);
    const std::size_t n = out.size();
    for (std::size_t i = 0; i < 2 * n; ++i) {
        const float v = sample(i % n);
        if (i >= n) out[i - n] = v;
    }
    return out;
}

// Adds `duration` seconds from `start`, one sample per call of `shape` with the time since start.
void addShape(SynthBuffer& buffer, double start, double duration, const std::function<float(double)>& shape) {
    const std::size_t first = buffer.frameAt(start);
    const std::size_t end = buffer.frameAt(start + duration);
    for (std::size_t i = first; i < end; ++i)
        buffer[i] += shape(buffer.timeOf(i) - start);
}

// A finished one-shot: levelled, with no click at either end.
SynthBuffer finish(SynthBuffer buffer, float peak, double fadeOut) {
    buffer.fadeIn(0.001);
    buffer.fadeOut(fadeOut);
    buffer.normalise(peak);
    return buffer;
}

// --- Train ---------------------------------------------------------------------------------

// A diesel's rumble: 40 firing strokes a second, uneven from cylinder to cylinder, with the grit
// of the combustion, a steady hum, a rattle that follows the strokes and a faint turbo whine.
SynthBuffer dieselEngine(double seconds) {
    const std::vector<float> noise = noiseTable(SynthBuffer(kRate, seconds).size(), 101);
    constexpr double firing = 40.0;
    constexpr std::array<double, 8> cylinders{1.0, 0.82, 0.95, 0.78, 1.0, 0.86, 0.92, 0.8};
    Biquad body(Shape::BandPass, 110, 1.2, kRate), bark(Shape::BandPass, 380, 1.5, kRate);
    Biquad rattle(Shape::BandPass, 1400, 0.8, kRate), rumble(Shape::LowPass, 90, 0.7, kRate);
    SynthBuffer out = drawLoop(seconds, [&](std::size_t frame) {
        const double t = static_cast<double>(frame) / kRate;
        const double cycle = t * firing;
        const auto stroke = static_cast<std::size_t>(cycle);
        const double pulse =
            cylinders[stroke % cylinders.size()] * std::exp(-(cycle - stroke) / firing / 0.007);
        const double excite = pulse * (0.6 + 0.4 * noise[frame]);
        double v =
            1.6 * body.process(static_cast<float>(excite)) + 0.5 * bark.process(static_cast<float>(excite));
        v += 0.12 * std::sin(kTwoPi * firing * t) + 0.06 * std::sin(kTwoPi * 2 * firing * t);
        v += 0.05 * rattle.process(noise[frame]) * (1.0 + 2.0 * pulse);
        v += 0.5 * rumble.process(noise[frame]);
        v += 0.01 * std::sin(kTwoPi * 1850 * t);
        return static_cast<float>(v);
    });
    out.normalise(0.8f);
    return out;
}

// An electric's hum: the transformer at 100 Hz, the traction motors' whine, the rumble of the
// wheels and the clack of two rail joints passing under a bogie.
SynthBuffer electricEngine(double seconds) {
    const std::vector<float> noise = noiseTable(SynthBuffer(kRate, seconds).size(), 202);
    constexpr std::array<double, 4> joints{0.0, 0.11, 1.0, 1.11};
    Biquad rumble(Shape::LowPass, 160, 0.7, kRate), clack(Shape::BandPass, 900, 3.0, kRate);
    SynthBuffer out = drawLoop(seconds, [&](std::size_t frame) {
        const double t = static_cast<double>(frame) / kRate;
        double v = 0.25 * std::sin(kTwoPi * 100 * t) + 0.1 * std::sin(kTwoPi * 200 * t) +
                   0.05 * std::sin(kTwoPi * 300 * t);
        const double whine = 0.18 * std::sin(kTwoPi * 430 * t) + 0.08 * std::sin(kTwoPi * 860 * t) +
                             0.04 * std::sin(kTwoPi * 1290 * t);
        v += whine * (1.0 + 0.15 * std::sin(kTwoPi * 4 * t));
        v += 0.8 * rumble.process(noise[frame]);
        double burst = 0;
        for (double joint : joints)
            burst += decayFrom(t - joint, 0.012);
        v += 1.2 * clack.process(static_cast<float>(burst * noise[frame]));
        return static_cast<float>(v);
    });
    out.normalise(0.7f);
    return out;
}

// A three-chime air horn sounding a chord, thickened by a slightly detuned second chime each,
// with a puff of air as it opens.
SynthBuffer horn(double seconds) {
    SynthBuffer out(kRate, seconds);
    const double held = seconds - 0.3;
    for (int note : {63, 66, 71}) {
        const double f = midiToHz(note);
        std::vector<Partial> partials;
        for (int k = 1; k <= 14; ++k)
            partials.push_back({static_cast<double>(k), std::pow(k, -0.9) * std::exp(-k * f / 3500.0)});
        const Envelope envelope{0.07, 0, 0.25};
        out.addTone(0, held, f, partials, 0.3, envelope, {0.004, 5.5, 0.1});
        out.addTone(0, held, f * 1.003, partials, 0.2, envelope, {0.003, 4.7, 0.15});
    }
    SynthNoise noise(303);
    Biquad air(Shape::BandPass, 1500, 1.0, kRate);
    addShape(out, 0, held + 0.25, [&](double t) {
        const double hiss = 0.6 * decayFrom(t, 0.08) + 0.05 * std::clamp((held + 0.25 - t) / 0.25, 0.0, 1.0);
        return static_cast<float>(air.process(noise.next()) * hiss);
    });
    return finish(std::move(out), 0.85f, 0.05);
}

// A held brake's squeal: a high tone wandering around 2.9 kHz with its overtones, swelling and
// fading, over the hiss of air and the grind of the shoes on the wheels.
SynthBuffer brakeSqueal(double seconds) {
    const std::vector<float> noise = noiseTable(SynthBuffer(kRate, seconds).size(), 404);
    Biquad hiss(Shape::BandPass, 6000, 0.8, kRate), grind(Shape::LowPass, 200, 0.7, kRate);
    Biquad scrape(Shape::BandPass, 700, 2.0, kRate);
    SynthBuffer out = drawLoop(seconds, [&](std::size_t frame) {
        const double t = static_cast<double>(frame) / kRate;
        // The phase of 2900 Hz + 120 Hz * sin(1.5 Hz) + 40 Hz * sin(3.5 Hz), whole turns per loop.
        const double phase = kTwoPi * (2900 * t) - 120 / 1.5 * std::cos(kTwoPi * 1.5 * t) -
                             40 / 3.5 * std::cos(kTwoPi * 3.5 * t);
        const double squeal = std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase);
        const double swell = 0.6 + 0.25 * std::sin(kTwoPi * 2.5 * t) + 0.15 * std::sin(kTwoPi * 7 * t);
        double v = 0.5 * swell * squeal;
        v += 0.1 * hiss.process(noise[frame]) + 0.5 * grind.process(noise[frame]) +
             0.2 * scrape.process(noise[frame]);
        return static_cast<float>(v);
    });
    out.normalise(0.6f);
    return out;
}

// A crash: the blow, a deep thump, metal clanging at uneven intervals with the inharmonic ring of
// struck plates, debris rattling down and a rumble dying away.
SynthBuffer crash(double seconds) {
    SynthBuffer out(kRate, seconds);
    SynthNoise noise(505);
    Biquad blow(Shape::LowPass, 3000, 0.7, kRate), rumble(Shape::LowPass, 180, 0.7, kRate);
    addShape(out, 0, 0.6, [&](double t) {
        return static_cast<float>(1.2 * blow.process(noise.next()) * decayFrom(t, 0.08));
    });
    addShape(out, 0, seconds, [&](double t) {
        return static_cast<float>(2.0 * rumble.process(noise.next()) * decayFrom(t, 0.5));
    });
    double thumpPhase = 0;
    addShape(out, 0, 1.0, [&](double t) {
        thumpPhase += kTwoPi * (45 + 35 * decayFrom(t, 0.05)) / kRate;
        return static_cast<float>(0.9 * std::sin(thumpPhase) * decayFrom(t, 0.25));
    });
    constexpr std::array<double, 6> clangs{0.0, 0.07, 0.19, 0.33, 0.52, 0.8};
    constexpr std::array<double, 4> plateModes{1.0, 2.76, 5.40, 8.93};
    for (std::size_t c = 0; c < clangs.size(); ++c) {
        const double base = noise.between(300, 700);
        std::vector<Partial> partials;
        for (std::size_t m = 0; m < plateModes.size(); ++m)
            partials.push_back({plateModes[m] * noise.between(0.97, 1.03), 1.0 / (m + 1)});
        out.addTone(clangs[c], 0.8, base, partials, 0.45 / (1.0 + 0.5 * c),
                    {0.001, noise.between(0.15, 0.3), 0.1});
    }
    for (int piece = 0; piece < 40; ++piece) {
        const double at = 0.2 + 1.2 * std::pow(noise.between(0, 1), 1.6);
        Biquad ring(Shape::BandPass, noise.between(2000, 5000), 4.0, kRate);
        const double level = 0.5 * (1.4 - at);
        addShape(out, at, 0.02, [&](double t) {
            return static_cast<float>(level * ring.process(noise.next()) * decayFrom(t, 0.004));
        });
    }
    return finish(std::move(out), 0.9f, 0.2);
}

// A fall: the rush of air rising and sweeping down as the train drops, a falling groan of metal,
// and the heavy landing.
SynthBuffer fall(double seconds) {
    SynthBuffer out(kRate, seconds);
    SynthNoise noise(606);
    const double landing = seconds - 0.55;
    Biquad rush;
    addShape(out, 0, landing + 0.1, [&](double t) {
        const double sweep = 1800 * std::pow(250.0 / 1800.0, std::min(1.0, t / landing));
        rush.tune(Shape::BandPass, sweep, 1.2, kRate);
        const double swell = std::sin(std::numbers::pi * std::min(1.0, t / (landing + 0.1)));
        return static_cast<float>(1.5 * rush.process(noise.next()) * swell);
    });
    double groanPhase = 0;
    addShape(out, 0, landing, [&](double t) {
        groanPhase += kTwoPi * 900 * std::pow(300.0 / 900.0, t / landing) / kRate;
        const double level = 0.25 * std::sin(std::numbers::pi * t / landing);
        return static_cast<float>(level * (std::sin(groanPhase) + 0.3 * std::sin(2 * groanPhase)));
    });
    double thudPhase = 0;
    Biquad dust(Shape::LowPass, 400, 0.7, kRate);
    addShape(out, landing, seconds - landing, [&](double t) {
        thudPhase += kTwoPi * (40 + 40 * decayFrom(t, 0.04)) / kRate;
        const double thud = std::sin(thudPhase) * decayFrom(t, 0.2);
        return static_cast<float>(1.0 * thud + 1.5 * dust.process(noise.next()) * decayFrom(t, 0.15));
    });
    return finish(std::move(out), 0.85f, 0.1);
}

// The level signal changing aspect: the relay's double clack, then a soft falling two-note chime.
SynthBuffer signalChange(double seconds) {
    SynthBuffer out(kRate, seconds);
    SynthNoise noise(707);
    Biquad relay(Shape::BandPass, 700, 2.0, kRate);
    for (double at : {0.0, 0.03})
        addShape(out, at, 0.05, [&](double t) {
            return static_cast<float>(1.5 * relay.process(noise.next()) * decayFrom(t, 0.008));
        });
    const std::vector<Partial> bell{{1, 1}, {2.0, 0.25}, {3.01, 0.08}};
    out.addTone(0.08, 0.0, midiToHz(81), bell, 0.5, {0.002, 0, 0.35});
    out.addTone(0.26, 0.0, midiToHz(76), bell, 0.5, {0.002, 0, 0.4});
    return finish(std::move(out), 0.6f, 0.02);
}

// --- Interface -----------------------------------------------------------------------------

// A button click: a short bright tick with a tinier release tick after it.
SynthBuffer click(double seconds) {
    SynthBuffer out(kRate, seconds);
    SynthNoise noise(808);
    Biquad snap(Shape::BandPass, 4000, 1.5, kRate);
    for (const auto& [at, level] : {std::pair{0.0, 1.0}, std::pair{0.012, 0.35}}) {
        addShape(out, at, seconds - at, [&, level = level](double t) {
            const double tone = std::sin(kTwoPi * 2000 * t) * decayFrom(t, 0.006);
            return static_cast<float>(level *
                                      (tone + 2.0 * snap.process(noise.next()) * decayFrom(t, 0.003)));
        });
    }
    return finish(std::move(out), 0.7f, 0.005);
}

// One typed letter: a small dry key tick, short enough to end before the next letter.
SynthBuffer typingTick(double seconds) {
    SynthBuffer out(kRate, seconds);
    SynthNoise noise(909);
    Biquad key(Shape::HighPass, 2500, 0.7, kRate);
    addShape(out, 0, seconds, [&](double t) {
        return static_cast<float>(key.process(noise.next()) * decayFrom(t, 0.004) +
                                  0.3 * std::sin(kTwoPi * 3200 * t) * decayFrom(t, 0.008));
    });
    return finish(std::move(out), 0.45f, 0.005);
}

// A coin: two quick bright notes, B5 then a ringing E6. A counting panel plays three at once
// every 0.05 s, so it is short and quiet enough that ten such steps stay below full scale.
SynthBuffer coin(double seconds) {
    SynthBuffer out(kRate, seconds);
    const std::vector<Partial> bright{{1, 1}, {3, 0.3}, {5, 0.15}};
    out.addTone(0, 0.07, midiToHz(83), bright, 0.8, {0.002, 0, 0.005});
    out.addTone(0.07, seconds - 0.07, midiToHz(88), bright, 0.8, {0.002, 0.06, 0.0});
    return finish(std::move(out), 0.18f, 0.02);
}

// The won-level sting: a rising C major arpeggio landing on a ringing chord with a sparkle.
SynthBuffer winSting(double seconds) {
    SynthBuffer out(kRate, seconds);
    const std::vector<Partial> brass{{1, 1}, {2, 0.5}, {3, 0.33}, {4, 0.2}, {5, 0.12}, {6, 0.08}};
    const std::array<int, 3> arpeggio{72, 76, 79};
    for (std::size_t i = 0; i < arpeggio.size(); ++i)
        out.addTone(0.11 * i, 0.11, midiToHz(arpeggio[i]), brass, 0.3, {0.005, 0.4, 0.08});
    const double chordAt = 0.33;
    for (int note : {72, 76, 79, 84})
        out.addTone(chordAt, seconds - chordAt - 0.3, midiToHz(note), brass, 0.22, {0.01, 0.8, 0.3},
                    {0.006, 5, 0.2});
    const std::vector<Partial> sparkle{{1, 1}, {2.76, 0.2}};
    out.addTone(chordAt, 0.0, midiToHz(96), sparkle, 0.12, {0.002, 0, 0.6});
    out.addTone(chordAt + 0.08, 0.0, midiToHz(100), sparkle, 0.1, {0.002, 0, 0.6});
    return finish(std::move(out), 0.8f, 0.15);
}

// The lost-level sting: three falling notes and a long sinking one that wavers, in a dull
// trombone-like tone.
SynthBuffer loseSting(double seconds) {
    SynthBuffer out(kRate, seconds);
    const std::vector<Partial> dull{{1, 1}, {2, 0.45}, {3, 0.25}, {4, 0.12}, {5, 0.06}};
    const std::array<int, 3> falling{67, 66, 65};
    for (std::size_t i = 0; i < falling.size(); ++i)
        out.addTone(0.35 * i, 0.28, midiToHz(falling[i]), dull, 0.5, {0.03, 0, 0.05});
    const double lastAt = 1.05;
    out.addTone(lastAt, seconds - lastAt - 0.35, midiToHz(64), dull, 0.5, {0.03, 0, 0.35}, {0.015, 5, 0.15});
    return finish(std::move(out), 0.75f, 0.1);
}

// --- Music ---------------------------------------------------------------------------------

struct Note {
    double beat;
    double beats;
    int midi;
};

using Chord = std::array<int, 3>;

// Calm menu music: I-vi-IV-V in C at 100 beats a minute, four bars of soft pad, a bass that
// plucks on beats one and three, a bell arpeggio in eighths and a simple melody.
SynthBuffer menuMusic(double seconds) {
    constexpr double beat = 0.6;
    constexpr std::array<Chord, 4> chords{{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
    constexpr std::array<Note, 14> melody{{{0, 1, 76},
                                           {1, 1, 79},
                                           {2, 2, 84},
                                           {4, 1, 81},
                                           {5, 1, 79},
                                           {6, 2, 76},
                                           {8, 1, 77},
                                           {9, 1, 81},
                                           {10, 1, 84},
                                           {11, 1, 81},
                                           {12, 2, 79},
                                           {14, 1, 77},
                                           {15, 1, 74},
                                           {16, 0, 0}}};
    constexpr std::array<int, 8> arpeggio{0, 1, 2, 1, 3, 2, 1, 2};
    SynthBuffer out(kRate, seconds + 1.5);
    const std::vector<Partial> pad{{1, 1}, {2, 0.3}, {3, 0.1}};
    const std::vector<Partial> pluck{{1, 1}, {2, 0.6}, {3, 0.3}, {4, 0.1}};
    const std::vector<Partial> bell{{1, 1}, {3, 0.15}, {4.2, 0.05}};
    const std::vector<Partial> flute{{1, 1}, {2, 0.15}, {3, 0.05}};
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const double at = 4 * beat * bar;
        const Chord& chord = chords[bar];
        for (int note : chord)
            out.addTone(at, 4 * beat, midiToHz(note), pad, 0.05, {0.25, 0, 0.4}, {0.002, 4.5, 0});
        for (double b : {0.0, 2.0})
            out.addTone(at + b * beat, 1.8 * beat, midiToHz(chord[0] - 24), pluck, 0.3, {0.005, 0.5, 0.15});
        for (std::size_t step = 0; step < arpeggio.size(); ++step) {
            const int tone = arpeggio[step] == 3 ? chord[0] + 12 : chord[arpeggio[step]];
            out.addTone(at + 0.5 * beat * step, 0.4 * beat, midiToHz(tone), bell, 0.08, {0.003, 0.25, 0.1});
        }
    }
    for (const Note& n : melody)
        if (n.beats > 0)
            out.addTone(n.beat * beat, n.beats * beat - 0.05, midiToHz(n.midi), flute, 0.2, {0.04, 0, 0.12},
                        {0.008, 5, 0.2});
    out.foldLoop(seconds);
    out.normalise(0.6f);
    return out;
}

void addKick(SynthBuffer& out, double at) {
    double phase = 0;
    addShape(out, at, 0.3, [&](double t) {
        phase += kTwoPi * (45 + 75 * decayFrom(t, 0.03)) / kRate;
        return static_cast<float>(0.5 * std::sin(phase) * decayFrom(t, 0.14));
    });
}

void addSnare(SynthBuffer& out, double at, SynthNoise& noise) {
    Biquad rattle(Shape::BandPass, 1800, 0.8, kRate);
    addShape(out, at, 0.25, [&](double t) {
        return static_cast<float>(0.6 * rattle.process(noise.next()) * decayFrom(t, 0.07) +
                                  0.25 * std::sin(kTwoPi * 185 * t) * decayFrom(t, 0.05));
    });
}

void addHat(SynthBuffer& out, double at, double level, SynthNoise& noise) {
    Biquad sizzle(Shape::HighPass, 7000, 0.7, kRate);
    addShape(out, at, 0.08, [&](double t) {
        return static_cast<float>(level * sizzle.process(noise.next()) * decayFrom(t, 0.015));
    });
}

// Driving music for the run: vi-IV-I-V in C at 120 beats a minute, four bars of eighth-note bass,
// a light kit (kick on one and three, snare on two and four, hats on the eighths), a soft pad and a
// catchy lead.
SynthBuffer gameplayMusic(double seconds) {
    constexpr double beat = 0.5;
    constexpr double eighth = beat / 2;
    constexpr std::array<Chord, 4> chords{{{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}}};
    constexpr std::array<int, 8> bassSteps{0, 0, 12, 0, 0, 12, 0, 7};
    constexpr std::array<Note, 19> lead{{{0, 2, 81},
                                         {2, 2, 84},
                                         {4, 1, 83},
                                         {5, 1, 81},
                                         {6, 2, 76},
                                         {8, 2, 77},
                                         {10, 2, 81},
                                         {12, 2, 84},
                                         {14, 2, 81},
                                         {16, 2, 79},
                                         {18, 2, 76},
                                         {20, 1, 79},
                                         {21, 3, 84},
                                         {24, 2, 83},
                                         {26, 2, 86},
                                         {28, 2, 83},
                                         {30, 2, 79},
                                         {32, 0, 0},
                                         {32, 0, 0}}};
    SynthBuffer out(kRate, seconds + 1.0);
    SynthNoise noise(1010);
    const std::vector<Partial> pad{{1, 1}, {2, 0.2}};
    const std::vector<Partial> bass{{1, 1}, {2, 0.7}, {3, 0.4}, {4, 0.2}, {5, 0.1}};
    const std::vector<Partial> reed{{1, 1}, {2, 0.15}, {3, 0.3}, {5, 0.12}, {7, 0.05}};
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const double at = 4 * beat * bar;
        const Chord& chord = chords[bar];
        for (int note : chord)
            out.addTone(at, 4 * beat, midiToHz(note), pad, 0.04, {0.2, 0, 0.3});
        for (std::size_t step = 0; step < bassSteps.size(); ++step)
            out.addTone(at + eighth * step, 0.8 * eighth, midiToHz(chord[0] - 24 + bassSteps[step]), bass,
                        0.25, {0.003, 0.09, 0.04});
        for (int b = 0; b < 4; ++b) {
            if (b % 2 == 0)
                addKick(out, at + b * beat);
            else
                addSnare(out, at + b * beat, noise);
        }
        for (int step = 0; step < 8; ++step)
            addHat(out, at + eighth * step, step % 2 ? 0.35 : 0.2, noise);
    }
    for (const Note& n : lead)
        if (n.beats > 0)
            out.addTone(n.beat * eighth, n.beats * eighth - 0.03, midiToHz(n.midi), reed, 0.13,
                        {0.01, 0.6, 0.08}, {0.006, 5.5, 0.15});
    out.foldLoop(seconds);
    out.normalise(0.6f);
    return out;
}

// --- Voices --------------------------------------------------------------------------------

// Syllables of a voice heard through a wall: a buzzing throat at a wandering pitch shaped by the
// resonances of changing vowels, in short bursts with a pause between words.
SynthBuffer murmurOf(std::uint32_t seed, double seconds) {
    SynthBuffer out(kRate, seconds);
    SynthNoise noise(seed);
    constexpr std::array<std::pair<double, double>, 5> vowels{
        {{730, 1090}, {530, 1840}, {270, 2290}, {570, 840}, {300, 870}}};
    double at = 0.05;
    double phase = 0;
    while (at < seconds - 0.2) {
        const double length = noise.between(0.14, 0.26);
        const auto& [f1, f2] = vowels[static_cast<std::size_t>(noise.between(0, vowels.size() - 0.001))];
        Biquad first(Shape::BandPass, f1, 4.0, kRate), second(Shape::BandPass, f2, 6.0, kRate);
        Biquad third(Shape::BandPass, 2500, 8.0, kRate);
        const double pitch = noise.between(105, 140);
        addShape(out, at, length, [&](double t) {
            const double f0 = pitch * (1.0 - 0.15 * t / length);
            phase = std::fmod(phase + f0 / kRate, 1.0);
            const float throat = static_cast<float>(2.0 * phase - 1.0) + 0.1f * noise.next();
            const double shape = std::pow(std::sin(std::numbers::pi * t / length), 2);
            return static_cast<float>(shape * (first.process(throat) + 0.6 * second.process(throat) +
                                               0.25 * third.process(throat)));
        });
        at += length + (noise.between(0, 1) < 0.25 ? noise.between(0.12, 0.25) : 0.02);
    }
    return finish(std::move(out), 0.6f, 0.05);
}

struct Recipe {
    SynthSound sound;
    SynthBuffer (*draw)(double seconds);
};

const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> all{
        {{"engine_diesel", 2.0, true, "diesel engine rumble"}, dieselEngine},
        {{"engine_electric", 2.0, true, "electric motor hum"}, electricEngine},
        {{"horn", 1.6, false, "air horn chord"}, horn},
        {{"brake", 2.0, true, "brake squeal"}, brakeSqueal},
        {{"crash", 1.8, false, "crash"}, crash},
        {{"fall", 1.8, false, "fall from the track"}, fall},
        {{"signal", 0.75, false, "signal change"}, signalChange},
        {{"click", 0.05, false, "button click"}, click},
        {{"typing", 0.035, false, "typing tick"}, typingTick},
        {{"coin", 0.25, false, "coin"}, coin},
        {{"win", 1.6, false, "won-level sting"}, winSting},
        {{"lose", 1.9, false, "lost-level sting"}, loseSting},
        {{"music_menu", 9.6, true, "menu music"}, menuMusic},
        {{"music_gameplay", 8.0, true, "gameplay music"}, gameplayMusic},
    };
    return all;
}

[[maybe_unused]] const bool registered = [] {
    SoundSynth::setRecipesVersion(RAILDRIVE_SOUNDS_VERSION);
    for (const Recipe& r : recipes())
        SoundSynth::add(r.sound,
                        [draw = r.draw](double seconds) { return std::move(draw(seconds).samples()); });
    SoundSynth::setMurmur(
        [](std::uint32_t seed, double seconds) { return std::move(murmurOf(seed, seconds).samples()); });
    return true;
}();

} // namespace

} // namespace rd
