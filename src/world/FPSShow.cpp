/*
 * Counts frames and real time in Update, turns them into a rate once enough time has passed, and
 * writes it to the label. Measuring goes on while the display is hidden, so showing it has a rate
 * to write at once. The label is placed again when the canvas scale changes.
 */
#include "world/FPSShow.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/engine/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace {

// A whole number of frames a second: "FPS: 60", never "FPS: 60.00674".
void AppendRate(std::string& out, float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f",
                  std::isfinite(value) ? static_cast<double>(value) : 0.0);
    out += buffer;
}

}  // namespace

void FPSShow::Awake() {
    shown_ = showAtStart;
    // A detail function of its own wins; the class-wide one is copied here, so changing that later
    // does not reach this display.
    if (!appendDetail) {
        appendDetail = defaultDetail;
    }
    if (label) {
        label->gameObject().SetActive(shown_);
    }
}

void FPSShow::SetShown(bool value) {
    shown_ = value;
    if (label) {
        label->gameObject().SetActive(value);
        if (value) {
            WriteLabel();
        }
    }
}

void FPSShow::Update() {
    if (Input::GetKeyDown(kToggleKey)) {
        SetShown(!shown_);
    }
    ++frames_;
    elapsed_ += Time::unscaledDeltaTime();
    // With the default 0.01 s, frames of 4 ms are measured after three: 3 / 0.012 = 250. The
    // second test keeps a threshold of 0 from dividing by zero.
    if (elapsed_ >= m_UpdateShowDeltaTime && elapsed_ > 0.0f) {
        frameRate_ = static_cast<float>(frames_) / elapsed_;
        frames_ = 0;
        elapsed_ = 0.0f;
        if (shown_) {
            WriteLabel();
        }
    }
    if (shown_) {
        PlaceLabel();
    }
}

void FPSShow::WriteLabel() {
    if (!label) {
        return;
    }
    line_.assign("FPS: ");
    AppendRate(line_, frameRate_);
    if (appendDetail) {
        appendDetail(line_);
    }
    if (label->text() != line_) {
        label->SetText(line_);
    }
}

void FPSShow::PlaceLabel() {
    if (!label) {
        return;
    }
    Canvas* canvas = label->canvas();
    const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    // placedScale_ starts at 0, so the first positive scale gets through. At scale 2 the box is 50
    // units wide and the font 22 / 2 + 0.5, cut to 11.
    if (scale <= 0.0f || scale == placedScale_) {
        return;
    }
    // Pixels, whatever the canvas's scale: the box is 100 x 100 on any screen.
    placedScale_ = scale;
    RectTransform& rect = label->rectTransform();
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    rect.SetSizeDelta({kBoxPixels / scale, kBoxPixels / scale});
    label->SetFontSize(static_cast<int>(kFontPixels / scale + 0.5f));
}
