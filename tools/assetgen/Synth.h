#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

// One sine component of a timbre: frequency ratio to the note, relative amplitude, and how
// fast it dies away on its own (seconds to fall to 1/e; 0 keeps it).
struct Partial {
    double ratio = 1;
    float amplitude = 1;
    float decay = 0;
};

// How a note sounds: its partials and its envelope.
struct Timbre {
    std::vector<Partial> partials;
    float attack = 0.005f;  // seconds of fade-in (a smooth curve, so no click)
    float decay = 0;        // overall exponential fade, seconds to 1/e; 0 = held
    float release = 0.05f;  // seconds of fade-out after the note's length
};

// A mono buffer that notes, glides and noise are mixed into. A looping buffer wraps what
// runs past its end back to its start, so music made in it repeats without a seam.
class Synth {
public:
    Synth(double seconds, int sampleRate = 44100, bool loop = false);

    // A note of `duration` seconds (plus the release) starting at `start`.
    void Tone(double start, double duration, double frequency, float amplitude,
              const Timbre& timbre);
    // A note whose pitch moves from f0 to f1 (exponentially), with optional vibrato.
    void Glide(double start, double duration, double f0, double f1, float amplitude,
               const Timbre& timbre, double vibratoHz = 0, double vibratoDepth = 0);
    // Noise through a band between lowHz and highHz, with a smooth attack and an exponential
    // decay (seconds to 1/e), ending by `start + duration`.
    void Noise(double start, double duration, float amplitude, double lowHz, double highHz,
               float attack, float decay, uint64_t seed);
    // Adds `taps` echoes `delay` seconds apart, each `feedback` times the one before.
    void Echo(double delay, float feedback, int taps);
    // Scales so the loudest sample is `peak` (0..1).
    void Normalize(float peak);

    static double Midi(double note);  // the frequency of a MIDI note number (69 = A 440)

    const std::vector<float>& Samples() const { return buffer; }
    int SampleRate() const { return rate; }

private:
    void Add(long index, double value);
    // The smooth fade-in and the fade-out after `duration`, 0..1.
    static double Edges(double t, double duration, float attack, float release);

    std::vector<float> buffer;
    int rate;
    bool loop;
};

}  // namespace assetgen
