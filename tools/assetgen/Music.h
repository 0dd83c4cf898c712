#pragma once

#include "assetgen/Sound.h"

namespace assetgen {

// The two background loops, each a whole number of bars that joins its end to its start:
// "BGM_Normal", a calm tune in C major pentatonic at 96 beats a minute (8 bars, 20 s) with
// bass, a soft pad, a plucked arpeggio and light shaker and kick; and "BGM_Party", a bright
// tune in G major pentatonic at 132 (8 bars, about 14.5 s) with a bouncing bass, off-beat
// chords, kick, clap and hi-hat.
class Music {
public:
    static Sound Normal();
    static Sound Party();
};

}  // namespace assetgen
