#pragma once

// The frame count the frame animations share: game time adds up while playing, and every
// change time the next of the frames comes, back to the first when looping, else the last stays.
class FrameStepper {
public:
    // True when a change time has passed: the current frame is to be shown (again, at the end
    // of a frame list that does not loop).
    bool Advance(float deltaTime, float changeTime, int count, bool loop) {
        elapsed_ += deltaTime;
        if (elapsed_ < changeTime) {
            return false;
        }
        elapsed_ = 0.0f;
        if (index_ + 1 < count) {
            ++index_;
        } else if (loop) {
            index_ = 0;
        }
        return true;
    }

    int index() const { return index_; }
    void Rewind() { index_ = 0; }

private:
    int index_ = 0;
    float elapsed_ = 0.0f;
};
