/*
 * Mixes notes, pitch glides, filtered noise and echoes into one buffer of samples. Tone, Glide and
 * Noise turn seconds into sample positions and add their output through Add, which decides what
 * happens beyond the buffer's ends. Layers therefore sum in any order and may exceed full scale on
 * the way. Echo repeats only what is already in the buffer, and Normalize scales only what has
 * been mixed so far, so call them after the sounds they should affect.
 */
#include "assetgen/Synth.h"

#include <algorithm>
#include <cmath>

#include "assetgen/Random.h"

namespace assetgen {

namespace {

constexpr double kTwoPi = 6.283185307179586;

}  // namespace

// Negative lengths give an empty buffer. Adding 0.5 rounds to the nearest sample, so 0.14 s at
// 44100 is 6174 even if the product lands just below it.
Synth::Synth(double seconds, int sampleRate, bool repeat)
    : buffer(static_cast<size_t>(std::max(0.0, seconds) * sampleRate + 0.5), 0.0f),
      rate(sampleRate),
      loop(repeat) {}

double Synth::Midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

void Synth::Add(long index, double value) {
    const long n = static_cast<long>(buffer.size());
    if (n == 0) {
        return;
    }
    if (loop) {
        // The remainder keeps the sign of the index, so -1 in a buffer of 100 stays -1 and needs
        // the length added to become 99.
        index %= n;
        if (index < 0) {
            index += n;
        }
    } else if (index < 0 || index >= n) {
        return;
    }
    buffer[static_cast<size_t>(index)] += static_cast<float>(value);
}

double Synth::Edges(double t, double duration, float attack, float release) {
    double e = 1.0;
    if (attack > 0 && t < attack) {
        const double x = t / attack;
        // This curve is flat at both ends: a quarter of the way in gives 0.156, halfway gives 0.5.
        e *= x * x * (3 - 2 * x);
    }
    if (t > duration) {
        // The fade is half a cosine wave, 0.5 at its midpoint. A zero release cuts to silence
        // right after the duration.
        const double r = release > 0 ? (t - duration) / release : 1.0;
        e *= r >= 1 ? 0.0 : 0.5 + 0.5 * std::cos(r * 3.141592653589793);
    }
    return e;
}

void Synth::Tone(double start, double duration, double frequency, float amplitude,
                 const Timbre& timbre) {
    const long first = std::lround(start * rate);
    const long count = std::lround((duration + timbre.release) * rate);
    // Each partial turns a unit phasor by a fixed step per sample: cheaper than sin() and
    // exact enough in double precision for notes of a few seconds. Decays are running
    // products for the same reason.
    struct Oscillator {
        double re, im, cs, sn, fade, k, amplitude;
    };
    std::vector<Oscillator> oscillators;
    for (const Partial& p : timbre.partials) {
        const double f = frequency * p.ratio;
        if (f >= rate * 0.45) {
            continue;  // above what the file can hold; would alias
        }
        const double step = kTwoPi * f / rate;
        oscillators.push_back({1.0, 0.0, std::cos(step), std::sin(step), 1.0,
                               p.decay > 0 ? std::exp(-1.0 / (p.decay * rate)) : 1.0,
                               static_cast<double>(amplitude * p.amplitude)});
    }
    // Multiplying by this once per sample reaches 1/e after decay * rate samples, for example 4410
    // samples for 0.1 s at 44100.
    const double decayStep = timbre.decay > 0 ? std::exp(-1.0 / (timbre.decay * rate)) : 1.0;
    double decay = 1.0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double e = decay * Edges(t, duration, timbre.attack, timbre.release);
        double sum = 0;
        for (Oscillator& o : oscillators) {
            sum += o.amplitude * o.fade * o.im;
            // Rotates the phasor by one step. Both new parts need the old re, so it is replaced
            // only after im is computed. The sum reads im, which starts at 0 like a sine.
            const double nre = o.re * o.cs - o.im * o.sn;
            o.im = o.re * o.sn + o.im * o.cs;
            o.re = nre;
            o.fade *= o.k;
        }
        Add(first + i, e * sum);
        decay *= decayStep;
    }
}

void Synth::Glide(double start, double duration, double f0, double f1, float amplitude,
                  const Timbre& timbre, double vibratoHz, double vibratoDepth) {
    const long first = std::lround(start * rate);
    const long count = std::lround((duration + timbre.release) * rate);
    const double decayStep = timbre.decay > 0 ? std::exp(-1.0 / (timbre.decay * rate)) : 1.0;
    for (const Partial& p : timbre.partials) {
        double phase = 0;
        const double k = p.decay > 0 ? std::exp(-1.0 / (p.decay * rate)) : 1.0;
        double fade = 1.0;
        double decay = 1.0;
        for (long i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / rate;
            // The clamp holds the pitch at f1 through the release.
            const double x = std::min(1.0, t / duration);
            // Equal times give equal pitch ratios: halfway from 880 to 520 is about 676 Hz, not
            // 700. f0 is a divisor and must not be zero.
            double f = f0 * std::pow(f1 / f0, x) * p.ratio;
            if (vibratoHz > 0) {
                f *= 1.0 + vibratoDepth * std::sin(kTwoPi * vibratoHz * t);
            }
            if (f < rate * 0.45) {
                Add(first + i, amplitude * p.amplitude * fade * decay *
                                   Edges(t, duration, timbre.attack, timbre.release) *
                                   std::sin(phase));
            }
            // Phase is accumulated because the frequency changes; it advances even while a partial
            // is too high to be written, so the partial comes back in step.
            phase += kTwoPi * f / rate;
            fade *= k;
            decay *= decayStep;
        }
    }
}

void Synth::Noise(double start, double duration, float amplitude, double lowHz, double highHz,
                  float attack, float decay, uint64_t seed) {
    Random rng(seed);
    const long first = std::lround(start * rate);
    const long count = std::lround(duration * rate);
    // Two one-pole low-passes make the upper edge, a one-pole high-pass the lower one.
    const double aLow = 1.0 - std::exp(-kTwoPi * highHz / rate);
    // The names follow the filters, not the band edges: aLow drives the low-passes from highHz,
    // aHigh the high-pass from lowHz.
    const double aHigh = 1.0 - std::exp(-kTwoPi * lowHz / rate);
    double lp1 = 0;
    double lp2 = 0;
    double hp = 0;
    // The closing ramp is 176 samples at 44100, or the whole burst if that is shorter.
    const long tail = std::min(count, std::lround(0.004 * rate));
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double white = rng.Range(-1.0f, 1.0f);
        lp1 += aLow * (white - lp1);
        lp2 += aLow * (lp1 - lp2);
        // hp follows the slow part of the signal; subtracting it from lp2 below leaves the band.
        hp += aHigh * (lp2 - hp);
        double e = decay > 0 ? std::exp(-t / decay) : 1.0;
        if (attack > 0 && t < attack) {
            const double x = t / attack;
            e *= x * x * (3 - 2 * x);
        }
        if (i >= count - tail) {
            e *= static_cast<double>(count - i) / static_cast<double>(tail);  // land on zero
        }
        Add(first + i, amplitude * e * (lp2 - hp) * 3.0);
    }
}

void Synth::Echo(double delay, float feedback, int taps) {
    // Echoes read from this copy, so they are not echoed again as the buffer fills. With feedback
    // 0.5 the taps have gains 0.5, 0.25 and 0.125.
    const std::vector<float> dry = buffer;
    const long n = static_cast<long>(buffer.size());
    const long d = std::lround(delay * rate);
    float gain = 1.0f;
    for (int tap = 1; tap <= taps; ++tap) {
        gain *= feedback;
        for (long i = 0; i < n; ++i) {
            Add(i + d * tap, dry[static_cast<size_t>(i)] * gain);
        }
    }
}

void Synth::Normalize(float peak) {
    float top = 0;
    for (float s : buffer) {
        top = std::max(top, std::fabs(s));
    }
    // A silent or empty buffer has nothing to scale and would divide by zero.
    if (top <= 0) {
        return;
    }
    const float k = peak / top;
    for (float& s : buffer) {
        s *= k;
    }
}

}  // namespace assetgen
