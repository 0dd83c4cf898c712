/*
 * Synthesises two looping background tunes note by note, one at 96 beats per minute and one at
 * 132. Both take the same path: a Synth sized to 32 beats, a melody table, then a loop over eight
 * four-beat bars that adds bass, chords and percussion, and last an echo before Finish packs the
 * samples. Note starts are counted in beats and multiplied by kBeat, so they follow a change of
 * tempo.
 */
#include "assetgen/Music.h"

#include <array>
#include <vector>

#include "assetgen/SoundBook.h"
#include "assetgen/Synth.h"

namespace assetgen {

namespace {

struct Note {
    double beat;
    double midi;
    double beats;  // length
};

struct Chord {
    double bass;                  // MIDI note of the bass root
    std::array<double, 3> tones;  // the triad, for pad, arpeggio and stabs
};

Sound Finish(const char* name, Synth& s) {
    // Levels are set on the finished mix, before the samples are read out.
    s.Normalize(0.6f);
    Sound out;
    out.name = name;
    out.samples = s.Samples();
    out.sampleRate = s.SampleRate();
    out.loop = true;
    return out;
}

Timbre Kick() {
    return Timbre{{{1, 1.0f, 0}, {2, 0.1f, 0.03f}}, 0.002f, 0.07f, 0.04f};
}

}  // namespace

Sound Music::Normal() {
    // 60 / 96 = 0.625 s a beat, so 32 beats make 20 s: exactly eight bars, which lets the loop
    // restart on a bar line.
    constexpr double kBeat = 60.0 / 96.0;
    constexpr int kBeats = 32;
    Synth s(kBeat * kBeats, SoundBook::kRate, true);
    // One chord a bar: C, A minor, F and G, played twice. MIDI note 60 is middle C.
    const Chord chords[8] = {{48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {53, 57, 60}},
                             {43, {55, 59, 62}}, {48, {60, 64, 67}}, {45, {57, 60, 64}},
                             {41, {53, 57, 60}}, {43, {55, 59, 62}}};
    // Each note starts where the one before it ends, and the last ends at beat 32, the loop's
    // length. If a length changes, the later starts have to move with it.
    const std::vector<Note> melody = {
        {0, 76, 1},  {1, 79, 1},    {2, 81, 0.5},    {2.5, 79, 0.5}, {3, 76, 1},      {4, 72, 1},
        {5, 76, 1},  {6, 74, 2},    {8, 72, 0.5},    {8.5, 74, 0.5}, {9, 76, 1},      {10, 79, 1},
        {11, 81, 1}, {12, 79, 1.5}, {13.5, 81, 0.5}, {14, 79, 1},    {15, 74, 1},     {16, 76, 1},
        {17, 79, 1}, {18, 84, 1},   {19, 81, 1},     {20, 79, 0.5},  {20.5, 81, 0.5}, {21, 79, 1},
        {22, 76, 2}, {24, 74, 1},   {25, 76, 1},     {26, 79, 1},    {27, 76, 1},     {28, 74, 2},
        {30, 72, 2},
    };
    const Timbre kalimba{{{1, 1.0f, 0}, {2, 0.25f, 0.15f}, {3, 0.06f, 0.08f}, {4.1, 0.03f, 0.05f}},
                         0.004f,
                         0.6f,
                         0.12f};
    for (const Note& n : melody) {
        s.Tone(n.beat * kBeat, n.beats * kBeat, Synth::Midi(n.midi), 0.5f, kalimba);
    }
    const Timbre bass{{{1, 1.0f, 0}, {2, 0.25f, 0.6f}, {3, 0.08f, 0.3f}}, 0.012f, 1.4f, 0.12f};
    const Timbre pad{{{1, 1.0f, 0}, {2, 0.1f, 0}}, 0.45f, 0, 0.6f};
    const Timbre arp = SoundBook::Pluck(0.16f);
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[bar];
        const double t = bar * 4 * kBeat;
        s.Tone(t, 1.8 * kBeat, Synth::Midi(c.bass), 0.42f, bass);
        // Seven semitones up is the fifth: G (55) over C (48) in the first bar.
        s.Tone(t + 2 * kBeat, 1.8 * kBeat, Synth::Midi(c.bass + 7), 0.36f, bass);
        for (double tone : c.tones) {
            s.Tone(t, 3.6 * kBeat, Synth::Midi(tone), 0.05f, pad);
            // This copy is 0.3% sharper and beats slowly against the first: near middle C, 261.6
            // Hz * 0.003 is about 0.8 Hz.
            s.Tone(t, 3.6 * kBeat, Synth::Midi(tone) * 1.003, 0.05f, pad);
        }
        // Eight half-beat steps that climb and fall back; the first chord gives 60, 67, 72, 76,
        // 79, 76, 72, 67.
        const double pattern[8] = {c.tones[0],      c.tones[2],      c.tones[0] + 12,
                                   c.tones[1] + 12, c.tones[2] + 12, c.tones[1] + 12,
                                   c.tones[0] + 12, c.tones[2]};
        for (int e = 0; e < 8; ++e) {
            s.Tone(t + e * 0.5 * kBeat, 0.4 * kBeat, Synth::Midi(pattern[e]), 0.12f, arp);
        }
        for (int b = 0; b < 4; ++b) {
            const double beat = t + b * kBeat;
            if (b % 2 == 0) {
                s.Glide(beat, 0.16, 110, 46, 0.32f, Kick());
            }
            s.Noise(beat + 0.5 * kBeat, 0.08, 0.045f, 2500, 7000, 0.006f, 0.025f,
                    100 + bar * 4 + b);
        }
    }
    // Three quarters of a beat, about 0.469 s here; tied to kBeat so that it keeps to the rhythm
    // at another tempo.
    s.Echo(kBeat * 0.75, 0.22f, 3);
    return Finish("BGM_Normal", s);
}

Sound Music::Party() {
    // About 0.4545 s a beat, so the 32 beats last about 14.5 s.
    constexpr double kBeat = 60.0 / 132.0;
    constexpr int kBeats = 32;
    Synth s(kBeat * kBeats, SoundBook::kRate, true);
    const Chord chords[8] = {{43, {67, 71, 74}}, {40, {64, 67, 71}}, {48, {60, 64, 67}},
                             {50, {62, 66, 69}}, {43, {67, 71, 74}}, {40, {64, 67, 71}},
                             {48, {60, 64, 67}}, {50, {62, 66, 69}}};
    // Notes follow each other without gaps here too, and fill the 32 beats exactly.
    const std::vector<Note> melody = {
        {0, 71, 0.5},    {0.5, 74, 0.5}, {1, 79, 1},      {2, 76, 0.5},    {2.5, 74, 0.5},
        {3, 71, 1},      {4, 76, 0.5},   {4.5, 79, 0.5},  {5, 76, 0.5},    {5.5, 74, 0.5},
        {6, 71, 1},      {7, 67, 1},     {8, 76, 1.5},    {9.5, 74, 0.5},  {10, 76, 1},
        {11, 79, 1},     {12, 81, 0.5},  {12.5, 79, 0.5}, {13, 76, 0.5},   {13.5, 74, 0.5},
        {14, 74, 2},     {16, 79, 0.5},  {16.5, 81, 0.5}, {17, 83, 1},     {18, 81, 0.5},
        {18.5, 79, 0.5}, {19, 76, 1},    {20, 79, 0.5},   {20.5, 76, 0.5}, {21, 74, 0.5},
        {21.5, 76, 0.5}, {22, 79, 2},    {24, 76, 0.5},   {24.5, 79, 0.5}, {25, 81, 0.5},
        {25.5, 79, 0.5}, {26, 76, 0.5},  {26.5, 74, 0.5}, {27, 71, 1},     {28, 69, 1},
        {29, 71, 1},     {30, 74, 0.5},  {30.5, 76, 0.5}, {31, 79, 1},
    };
    const Timbre bell{{{1, 1.0f, 0}, {2, 0.3f, 0.1f}, {3, 0.12f, 0.05f}, {4, 0.05f, 0.03f}},
                      0.003f,
                      0.35f,
                      0.06f};
    for (const Note& n : melody) {
        s.Tone(n.beat * kBeat, n.beats * kBeat, Synth::Midi(n.midi), 0.45f, bell);
        s.Tone(n.beat * kBeat, n.beats * kBeat, Synth::Midi(n.midi + 12), 0.08f, bell);
    }
    const Timbre bass{{{1, 1.0f, 0}, {2, 0.4f, 0.1f}, {3, 0.15f, 0.05f}}, 0.006f, 0.25f, 0.05f};
    const Timbre stab = SoundBook::Pluck(0.07f);
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[bar];
        const double t = bar * 4 * kBeat;
        // The bass root and the kick fall on the beat; the bass an octave up, the chord and a
        // short noise answer half a beat later.
        for (int b = 0; b < 4; ++b) {
            const double beat = t + b * kBeat;
            s.Tone(beat, 0.42 * kBeat, Synth::Midi(c.bass), 0.36f, bass);
            s.Tone(beat + 0.5 * kBeat, 0.42 * kBeat, Synth::Midi(c.bass + 12), 0.28f, bass);
            for (double tone : c.tones) {
                s.Tone(beat + 0.5 * kBeat, 0.25 * kBeat, Synth::Midi(tone), 0.07f, stab);
            }
            s.Glide(beat, 0.14, 120, 48, 0.38f, Kick());
            if (b % 2 == 1) {
                // The second and fourth beats get two noise bursts 12 ms apart. Their seeds, 501
                // to 531 and 1501 to 1531, stay clear of the 2000 to 2031 used below, so no two
                // bursts in this tune share one.
                const uint64_t seed = 500 + static_cast<uint64_t>(bar * 4 + b);
                s.Noise(beat, 0.12, 0.16f, 900, 3800, 0.002f, 0.035f, seed);
                s.Noise(beat + 0.012, 0.1, 0.12f, 900, 3800, 0.002f, 0.03f, seed + 1000);
            }
            s.Noise(beat + 0.5 * kBeat, 0.05, 0.05f, 4000, 9000, 0.002f, 0.012f,
                    2000 + bar * 4 + b);
        }
    }
    s.Echo(kBeat * 0.75, 0.18f, 2);
    return Finish("BGM_Party", s);
}

}  // namespace assetgen
