#pragma once

#include <functional>
#include <string>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"

class Text;

// The frame-rate display for development: counts frames and, whenever at least
// `m_UpdateShowDeltaTime` of real time has passed since the last measurement, takes the rate
// as frames counted over the real time passed. While shown it writes "FPS: " and the rate
// into `label`, a 100 x 100 pixel box at the top of the screen whose left edge is at half the
// screen's width. Off unless `showAtStart` (--show-fps); its key switches it.
class FPSShow : public Component {
public:
    float m_UpdateShowDeltaTime = 0.01f;
    Ref<Text> label;

    static constexpr const char* kToggleKey = "F";
    // Whether the display starts shown (the command line's --show-fps).
    static inline bool showAtStart = false;

    // Further figures to show after the rate (the engine's own time per frame, say): appended
    // to the label's line, which already holds "FPS: " and the rate, after every measurement.
    std::function<void(std::string& line)> appendDetail;
    // The figures a display appends when it is given none of its own (the window: the CPU
    // time per frame); class-wide, like showAtStart.
    static inline std::function<void(std::string& line)> defaultDetail;

    bool shown() const { return shown_; }
    void SetShown(bool value);
    // The last measured rate (0 before the first measurement).
    float frameRate() const { return frameRate_; }

    // The label's box in screen pixels.
    static constexpr float kBoxPixels = 100.0f;
    static constexpr float kFontPixels = 22.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    void WriteLabel();
    void PlaceLabel();

    int frames_ = 0;
    float elapsed_ = 0.0f;
    float frameRate_ = 0.0f;
    float placedScale_ = 0.0f;  // the canvas scale the label was sized for
    bool shown_ = false;
    std::string line_;
};
