#include "assetgen/SoundBook.h"

#include <string>

#include "assetgen/Music.h"
#include "assetgen/Parallel.h"

namespace assetgen {

namespace {

Sound Finish(const std::string& name, Synth& s, float peak = SoundBook::kEffectPeak) {
    s.Normalize(peak);
    Sound out;
    out.name = name;
    out.samples = s.Samples();
    out.sampleRate = s.SampleRate();
    return out;
}

// "按钮": a soft pop, a quick downward blip with a touch of air.
Sound ButtonPop() {
    Synth s(0.14, SoundBook::kRate);
    Timbre pop{{{1, 1.0f, 0}, {2, 0.18f, 0.02f}}, 0.002f, 0.03f, 0.02f};
    s.Glide(0.0, 0.07, 880, 520, 1.0f, pop);
    s.Noise(0.0, 0.03, 0.12f, 800, 3500, 0.001f, 0.008f, 3);
    return Finish("按钮", s, 0.6f);
}

// "金币": the coin ding, a short note and a ringing higher one a fourth above.
Sound CoinDing() {
    Synth s(0.6, SoundBook::kRate);
    s.Tone(0.0, 0.05, Synth::Midi(83), 0.55f, SoundBook::Bell(0.08f));  // B5
    s.Tone(0.06, 0.45, Synth::Midi(88), 1.0f, SoundBook::Bell(0.16f));  // E6
    return Finish("金币", s);
}

// "购买完物品": a purchase chime, a quick rising major arpeggio over a soft chord.
Sound PurchaseChime() {
    Synth s(1.0, SoundBook::kRate);
    const double notes[] = {79, 84, 88, 91};  // G5 C6 E6 G6
    for (int i = 0; i < 4; ++i) {
        s.Tone(0.07 * i, 0.6, Synth::Midi(notes[i]), i == 3 ? 0.9f : 0.7f, SoundBook::Bell(0.22f));
    }
    for (double n : {60.0, 64.0, 67.0}) {
        s.Tone(0.0, 0.55, Synth::Midi(n), 0.18f, SoundBook::Soft(0.03f, 0.3f));
    }
    return Finish("购买完物品", s);
}

// "地块升级": a level-up run up two octaves and a twinkle on top.
Sound LevelUp() {
    Synth s(1.5, SoundBook::kRate);
    const double run[] = {72, 76, 79, 84, 88, 91, 96};  // C5 ... C7
    for (int i = 0; i < 7; ++i) {
        s.Tone(0.065 * i, 0.35, Synth::Midi(run[i]), 0.55f + 0.05f * static_cast<float>(i),
               SoundBook::Pluck(0.18f));
    }
    for (double n : {72.0, 76.0, 79.0, 84.0}) {
        s.Tone(0.45, 0.6, Synth::Midi(n), 0.25f, SoundBook::Soft(0.02f, 0.4f));
    }
    const double twinkle[] = {96, 100, 103, 100, 96};
    for (int i = 0; i < 5; ++i) {
        s.Tone(0.5 + 0.09 * i, 0.3, Synth::Midi(twinkle[i]), 0.22f, SoundBook::Bell(0.12f));
    }
    return Finish("地块升级", s);
}

// "跳桩": a springy boing rising in pitch with a soft whoosh of air.
Sound JumpBoing() {
    Synth s(0.55, SoundBook::kRate);
    Timbre spring{{{1, 1.0f, 0}, {2, 0.2f, 0.1f}}, 0.01f, 0.25f, 0.08f};
    s.Glide(0.0, 0.32, 200, 620, 0.9f, spring, 16, 0.04);
    s.Noise(0.0, 0.4, 0.25f, 400, 2200, 0.12f, 0.18f, 9);
    return Finish("跳桩", s);
}

// "跳桩完成": a soft landing thump, then a little sparkle.
Sound LandSparkle() {
    Synth s(0.9, SoundBook::kRate);
    Timbre thump{{{1, 1.0f, 0}, {2, 0.15f, 0.04f}}, 0.003f, 0.06f, 0.05f};
    s.Glide(0.0, 0.16, 150, 52, 1.0f, thump);
    s.Noise(0.0, 0.06, 0.35f, 60, 600, 0.002f, 0.02f, 5);
    const double sparkle[] = {88, 91, 96, 100};  // E6 G6 C7 E7
    for (int i = 0; i < 4; ++i) {
        s.Tone(0.12 + 0.05 * i, 0.25, Synth::Midi(sparkle[i]), 0.28f, SoundBook::Bell(0.1f));
    }
    return Finish("跳桩完成", s);
}

}  // namespace

Timbre SoundBook::Bell(float decay) {
    // Near-harmonic partials with the upper ones dying first: a clear, round ding.
    return Timbre{{{1, 1.0f, 0},
                   {2, 0.3f, decay * 0.5f},
                   {3, 0.1f, decay * 0.3f},
                   {4.2, 0.05f, decay * 0.2f}},
                  0.002f,
                  decay * 2.5f,
                  0.08f};
}

Timbre SoundBook::Pluck(float decay) {
    return Timbre{{{1, 1.0f, 0}, {2, 0.35f, decay * 0.4f}, {3, 0.12f, decay * 0.25f}},
                  0.004f,
                  decay * 2.0f,
                  0.06f};
}

Timbre SoundBook::Soft(float attack, float release) {
    return Timbre{{{1, 1.0f, 0}, {2, 0.08f, 0}}, attack, 0, release};
}

std::vector<Sound (*)()> SoundBook::Recipes() {
    return {Music::Normal, Music::Party, ButtonPop, CoinDing,
            PurchaseChime, LevelUp,      JumpBoing, LandSparkle};
}

std::vector<Sound> SoundBook::MakeAll() {
    const std::vector<Sound (*)()> recipes = Recipes();
    std::vector<Sound> sounds(recipes.size());
    Parallel::For(sounds.size(), [&](size_t i) { sounds[i] = recipes[i](); });
    return sounds;
}

}  // namespace assetgen
