#pragma once

#include <string>
#include <vector>

namespace assetgen {

// One synthesised clip: mono samples in -1..1 at `sampleRate`.
struct Sound {
    std::string name;  // the game's clip name; the file is Sounds/<name>.wav
    std::vector<float> samples;
    int sampleRate = 44100;
    bool loop = false;  // music: the end joins the start without a seam

    double Duration() const {
        return static_cast<double>(samples.size()) / static_cast<double>(sampleRate);
    }
};

}  // namespace assetgen
