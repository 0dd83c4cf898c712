#pragma once

#include <vector>

#include "assetgen/Sound.h"
#include "assetgen/Synth.h"

namespace assetgen {

// Every clip the game plays, by the game's own names: the six effects ("按钮", "金币",
// "购买完物品", "地块升级", "跳桩", "跳桩完成") and the two music loops ("BGM_Normal",
// "BGM_Party", from Music). Short, soft-edged and well below full scale.
class SoundBook {
public:
    static constexpr int kRate = 44100;
    static constexpr float kEffectPeak = 0.7f;

    static std::vector<Sound> MakeAll();
    // The recipes behind MakeAll, longest first, for callers that schedule them themselves.
    static std::vector<Sound (*)()> Recipes();

    // Shared timbres.
    static Timbre Bell(float decay);
    static Timbre Pluck(float decay);
    static Timbre Soft(float attack, float release);
};

}  // namespace assetgen
