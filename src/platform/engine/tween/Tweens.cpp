/*
 * Builds the driver for each kind of tween and hands it to the current manager, which owns it from
 * then on. A driver stores the end value when made, captures the start in Begin, where a relative
 * end is turned into an absolute one, and writes an interpolated value on each Apply. The manager
 * runs Begin once per tween, and the drivers rely on that because they change their end value in
 * place. Without a manager the factories return an empty handle and the driver is discarded.
 */
#include "platform/engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Random.h"
#include "platform/engine/object/EngineObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/tween/TweenManager.h"

namespace {

// The one way into the manager for all factories. The empty handle returned without a manager
// still accepts chained settings, which then do nothing.
TweenHandle Make(EngineObject& target, std::unique_ptr<TweenDriver> driver, float duration) {
    TweenManager* manager = TweenManager::Current();
    return manager != nullptr ? manager->Create(target, std::move(driver), duration)
                              : TweenHandle{};
}

// Progress is not clamped, so overshooting curves extrapolate: from 2 to 10 at 1.1 gives 10.8.
template <class T>
T Interpolate(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}

// Quaternions need slerp, since a component-wise blend would not keep unit length or an even
// turning speed.
template <>
glm::quat Interpolate(const glm::quat& a, const glm::quat& b, float t) {
    return glm::slerp(a, b, t);
}

template <class T>
T Offset(const T& start, const T& by) {
    return start + by;
}

// Rotations combine by multiplication, not addition; with the offset on the right it turns about
// the start orientation's own axes.
template <>
glm::quat Offset(const glm::quat& start, const glm::quat& by) {
    return start * by;
}

// Any value read by a getter and written by a setter.
template <class T>
class ValueDriver final : public TweenDriver {
public:
    ValueDriver(std::function<T()> getter, std::function<void(T)> setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

    void Begin(EngineObject&, bool relative) override {
        // Without a getter the start equals the end, so a tween that is not relative writes the
        // end value throughout.
        start_ = getter_ ? getter_() : end_;
        if (relative) {
            // Overwrites the offset with the absolute end: start 5 and offset 3 leave 8. A second
            // Begin would add the start again.
            end_ = Offset(start_, end_);
        }
    }
    void Apply(EngineObject&, float t) override {
        if (setter_) {
            setter_(Interpolate(start_, end_, t));
        }
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_;
};

// The start is given by the caller, so nothing is read from the target. A relative end counts from
// that given start: from 2 with to 3 ends at 5.
class FloatDriver final : public TweenDriver {
public:
    FloatDriver(float from, float to, std::function<void(float)> onValue)
        : from_(from), to_(to), onValue_(std::move(onValue)) {}
    void Begin(EngineObject&, bool relative) override {
        if (relative) {
            to_ += from_;
        }
    }
    void Apply(EngineObject&, float t) override {
        if (onValue_) {
            onValue_(from_ + (to_ - from_) * t);
        }
    }

private:
    float from_;
    float to_;
    std::function<void(float)> onValue_;
};

// The cast is unchecked. It holds because the drivers using it are private to this source and are
// made only by factories that take a Transform.
Transform& AsTransform(EngineObject& target) {
    return static_cast<Transform&>(target);
}

// Selects which pair of Transform accessors a driver reads and writes, so one driver class serves
// both the plain and the Local factories.
enum class Space : std::uint8_t { World, Local };

glm::vec3 PositionOf(Transform& t, Space space) {
    return space == Space::World ? t.position() : t.localPosition();
}

void SetPositionOf(Transform& t, Space space, const glm::vec3& value) {
    if (space == Space::World) {
        t.SetPosition(value);
    } else {
        t.SetLocalPosition(value);
    }
}

// Position, or one axis of it (axis 0..2; -1 for all three).
class MoveDriver final : public TweenDriver {
public:
    MoveDriver(Space space, int axis, glm::vec3 end) : space_(space), axis_(axis), end_(end) {}
    void Begin(EngineObject& target, bool relative) override {
        start_ = PositionOf(AsTransform(target), space_);
        if (relative) {
            // Offsets all three axes even for a single-axis move; Apply ignores the ones it does
            // not need.
            end_ += start_;
        }
    }
    void Apply(EngineObject& target, float t) override {
        Transform& tr = AsTransform(target);
        const glm::vec3 value = start_ + (end_ - start_) * t;
        if (axis_ < 0) {
            SetPositionOf(tr, space_, value);
        } else {
            // The other two axes are read back at each write, not taken from the start, so MoveX
            // and MoveY can run together on one transform, and other code may move the remaining
            // axes meanwhile.
            glm::vec3 now = PositionOf(tr, space_);
            now[axis_] = value[axis_];
            SetPositionOf(tr, space_, now);
        }
    }

private:
    Space space_;
    int axis_;
    glm::vec3 start_{0.0f};
    glm::vec3 end_;
};

// Moves in a straight line from start to end and adds a series of equal hops to y.
class JumpDriver final : public TweenDriver {
public:
    // A jump count of zero or less is taken as one.
    JumpDriver(Space space, glm::vec3 end, float power, int jumps)
        : space_(space), end_(end), power_(power), jumps_(std::max(jumps, 1)) {}
    void Begin(EngineObject& target, bool relative) override {
        start_ = PositionOf(AsTransform(target), space_);
        if (relative) {
            end_ += start_;
        }
    }
    void Apply(EngineObject& target, float t) override {
        glm::vec3 value = start_ + (end_ - start_) * t;
        // Each hop is the parabola 4 s (1 - s) over its share s of the jump: 0, peak 1, 0.
        const float hops = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(jumps_);
        // The fractional part restarts the parabola for every hop. With 2 jumps and power 3,
        // progress 0.25 gives s 0.5 and adds the full 3; progress 0.5 and 1 give s 0, so the value
        // is back on the line. The clamp above keeps an overshooting curve from starting an extra
        // hop, while the line itself still overshoots.
        const float s = hops - std::floor(hops);
        value.y += power_ * 4.0f * s * (1.0f - s);
        SetPositionOf(AsTransform(target), space_, value);
    }

private:
    Space space_;
    glm::vec3 start_{0.0f};
    glm::vec3 end_;
    float power_;
    int jumps_;
};

glm::quat RotationOf(Transform& t, Space space) {
    return space == Space::World ? t.rotation() : t.localRotation();
}

void SetRotationOf(Transform& t, Space space, const glm::quat& value) {
    if (space == Space::World) {
        t.SetRotation(value);
    } else {
        t.SetLocalRotation(value);
    }
}

// Keeps the start and end both as Euler angles and as quaternions, because the mode decides which
// pair Apply uses.
class RotateDriver final : public TweenDriver {
public:
    RotateDriver(Space space, glm::vec3 endEuler, RotateMode mode)
        : space_(space), mode_(mode), endEuler_(endEuler) {}
    void Begin(EngineObject& target, bool relative) override {
        const glm::quat now = RotationOf(AsTransform(target), space_);
        // The angles are recovered from the orientation, so whole turns made earlier are not part
        // of the start.
        startEuler_ = Transform::QuaternionToEuler(now);
        if (relative) {
            // A relative end is added angle by angle, not composed as a rotation; FastBeyond360
            // can therefore go a full 360 degrees past the start.
            endEuler_ += startEuler_;
        }
        start_ = now;
        end_ = Transform::EulerToQuaternion(endEuler_);
    }
    void Apply(EngineObject& target, float t) override {
        // Turning one axis from 0 to 360 shows the difference: FastBeyond360 is at 180 halfway,
        // while Fast sees the same orientation at both ends and stays put. A quaternion and its
        // negation are the same orientation, so the end is negated when the dot product is
        // negative, to make slerp take the shorter arc.
        const glm::quat value =
            mode_ == RotateMode::FastBeyond360
                ? Transform::EulerToQuaternion(startEuler_ + (endEuler_ - startEuler_) * t)
                : glm::slerp(start_, glm::dot(start_, end_) < 0.0f ? -end_ : end_, t);
        SetRotationOf(AsTransform(target), space_, value);
    }

private:
    Space space_;
    RotateMode mode_;
    glm::vec3 startEuler_{0.0f};
    glm::vec3 endEuler_;
    glm::quat start_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat end_{1.0f, 0.0f, 0.0f, 0.0f};
};

// A relative scale is added, not multiplied: start 2 with relative end 1 ends at 3.
class ScaleDriver final : public TweenDriver {
public:
    explicit ScaleDriver(glm::vec3 end) : end_(end) {}
    void Begin(EngineObject& target, bool relative) override {
        start_ = AsTransform(target).localScale();
        if (relative) {
            end_ += start_;
        }
    }
    void Apply(EngineObject& target, float t) override {
        AsTransform(target).SetLocalScale(start_ + (end_ - start_) * t);
    }

private:
    glm::vec3 start_{1.0f};
    glm::vec3 end_;
};

// Swings through random offsets (Euler degrees about the start rotation), the last one zero.
class ShakeRotationDriver final : public TweenDriver {
public:
    // The list must not be empty, since Apply indexes its last element; ShakePoints returns at
    // least two points.
    explicit ShakeRotationDriver(std::vector<glm::vec3> points) : points_(std::move(points)) {}
    // The relative flag is ignored, as the points are already offsets from the start rotation.
    void Begin(EngineObject& target, bool) override {
        start_ = AsTransform(target).localRotation();
    }
    void Apply(EngineObject& target, float t) override {
        // Progress is spread evenly over the points, and the whole part picks the swing. With 4
        // points, progress 0.3 gives 1.2: 20 percent of the way from point 0 to point 1. The clamp
        // keeps the index in range if the caller sets an overshooting curve.
        const float f = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(points_.size());
        // At progress 1 the whole part equals the size, so it is capped to the last point, where
        // the fraction becomes 1 and that point is reached exactly.
        const auto i = std::min(static_cast<std::size_t>(f), points_.size() - 1);
        // The first swing starts from no offset, so the shake begins at the start rotation without
        // a jump.
        const glm::vec3 from = i == 0 ? glm::vec3(0.0f) : points_[i - 1];
        const glm::vec3 offset = from + (points_[i] - from) * (f - static_cast<float>(i));
        // Always built from the stored start, so offsets do not add up from frame to frame;
        // multiplied on the right, they turn about the start rotation's own axes.
        AsTransform(target).SetLocalRotation(start_ * Transform::EulerToQuaternion(offset));
    }

private:
    std::vector<glm::vec3> points_;
    glm::quat start_{1.0f, 0.0f, 0.0f, 0.0f};
};

// Precomputes the swing targets for one shake. They are fixed when the tween is made, so a
// restarted or looping shake repeats the same pattern.
std::vector<glm::vec3> ShakePoints(float duration, glm::vec3 strength, int vibrato,
                                   float randomness, bool fadeOut) {
    // Vibrato counts points per second: 10 over 0.5 seconds gives 5, four swings and the return to
    // zero. The minimum of 2 leaves at least one swing even for a very short shake.
    const int count = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    // Degrees by which a swing may stray from the exact opposite direction; 0 swings back and
    // forth along one line, and 180 allows any direction.
    randomness = std::clamp(std::isfinite(randomness) ? randomness : 0.0f, 0.0f, 180.0f);
    std::vector<glm::vec3> points;
    points.reserve(static_cast<std::size_t>(count));
    // A direction angle on the strength ellipse; each swing turns back by about 180 degrees.
    float angle = Random::Range(0.0f, 360.0f);
    // One short of the count, because the closing zero point is added after the loop.
    for (int i = 0; i < count - 1; ++i) {
        if (i > 0) {
            // The angle is never wrapped, as sine and cosine repeat anyway.
            angle += 180.0f + Random::Range(-randomness, randomness);
        }
        // Falls linearly with each swing: a count of 5 gives 1, 0.8, 0.6 and 0.4, and the closing
        // zero continues the slope.
        const float fade =
            fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count) : 1.0f;
        const float a = glm::radians(angle);
        // x and z follow the angle's cosine, y its sine: one swing turns every strong axis.
        points.emplace_back(strength.x * std::cos(a) * fade, strength.y * std::sin(a) * fade,
                            strength.z * std::cos(a) * fade);
    }
    // Brings the transform back to its start rotation at the end, with or without fading.
    points.emplace_back(0.0f);
    return points;
}

}  // namespace

// The target only ties the tween's life to an object; the value itself goes through the getter and
// setter. Whatever those two capture must stay valid as long as the target lives and the tween is
// not killed.
TweenHandle Tweens::To(EngineObject& target, std::function<float()> getter,
                       std::function<void(float)> setter, float endValue, float duration) {
    return Make(
        target,
        std::make_unique<ValueDriver<float>>(std::move(getter), std::move(setter), endValue),
        duration);
}

TweenHandle Tweens::To(EngineObject& target, std::function<glm::vec2()> getter,
                       std::function<void(glm::vec2)> setter, glm::vec2 endValue, float duration) {
    return Make(
        target,
        std::make_unique<ValueDriver<glm::vec2>>(std::move(getter), std::move(setter), endValue),
        duration);
}

TweenHandle Tweens::To(EngineObject& target, std::function<glm::vec3()> getter,
                       std::function<void(glm::vec3)> setter, glm::vec3 endValue, float duration) {
    return Make(
        target,
        std::make_unique<ValueDriver<glm::vec3>>(std::move(getter), std::move(setter), endValue),
        duration);
}

TweenHandle Tweens::To(EngineObject& target, std::function<glm::vec4()> getter,
                       std::function<void(glm::vec4)> setter, glm::vec4 endValue, float duration) {
    return Make(
        target,
        std::make_unique<ValueDriver<glm::vec4>>(std::move(getter), std::move(setter), endValue),
        duration);
}

// Follows the slerp and multiplication specialisations, so a relative end value is a rotation
// applied on top of the start.
TweenHandle Tweens::To(EngineObject& target, std::function<glm::quat()> getter,
                       std::function<void(glm::quat)> setter, glm::quat endValue, float duration) {
    return Make(
        target,
        std::make_unique<ValueDriver<glm::quat>>(std::move(getter), std::move(setter), endValue),
        duration);
}

TweenHandle Tweens::Float(EngineObject& target, float from, float to, float duration,
                          std::function<void(float)> onValue) {
    return Make(target, std::make_unique<FloatDriver>(from, to, std::move(onValue)), duration);
}

// A null driver gives an empty handle, as Create refuses it.
TweenHandle Tweens::Custom(EngineObject& target, std::unique_ptr<TweenDriver> driver,
                           float duration) {
    return Make(target, std::move(driver), duration);
}

// Axis -1 writes all three components, so it overrides any single-axis move stepped before it in
// the same frame.
TweenHandle Tweens::Move(Transform& transform, glm::vec3 endValue, float duration) {
    return Make(transform, std::make_unique<MoveDriver>(Space::World, -1, endValue), duration);
}

// The value fills all three components, but only the one at the given axis index is ever written;
// the other single-axis moves do the same.
TweenHandle Tweens::MoveX(Transform& transform, float endValue, float duration) {
    return Make(transform, std::make_unique<MoveDriver>(Space::World, 0, glm::vec3(endValue)),
                duration);
}

TweenHandle Tweens::MoveY(Transform& transform, float endValue, float duration) {
    return Make(transform, std::make_unique<MoveDriver>(Space::World, 1, glm::vec3(endValue)),
                duration);
}

TweenHandle Tweens::MoveZ(Transform& transform, float endValue, float duration) {
    return Make(transform, std::make_unique<MoveDriver>(Space::World, 2, glm::vec3(endValue)),
                duration);
}

TweenHandle Tweens::LocalMove(Transform& transform, glm::vec3 endValue, float duration) {
    return Make(transform, std::make_unique<MoveDriver>(Space::Local, -1, endValue), duration);
}

TweenHandle Tweens::LocalMoveX(Transform& transform, float endValue, float duration) {
    return Make(transform, std::make_unique<MoveDriver>(Space::Local, 0, glm::vec3(endValue)),
                duration);
}

TweenHandle Tweens::LocalMoveY(Transform& transform, float endValue, float duration) {
    return Make(transform, std::make_unique<MoveDriver>(Space::Local, 1, glm::vec3(endValue)),
                duration);
}

TweenHandle Tweens::LocalMoveZ(Transform& transform, float endValue, float duration) {
    return Make(transform, std::make_unique<MoveDriver>(Space::Local, 2, glm::vec3(endValue)),
                duration);
}

TweenHandle Tweens::Jump(Transform& transform, glm::vec3 endValue, float jumpPower, int numJumps,
                         float duration) {
    return Make(transform,
                std::make_unique<JumpDriver>(Space::World, endValue, jumpPower, numJumps),
                duration);
}

TweenHandle Tweens::LocalJump(Transform& transform, glm::vec3 endValue, float jumpPower,
                              int numJumps, float duration) {
    return Make(transform,
                std::make_unique<JumpDriver>(Space::Local, endValue, jumpPower, numJumps),
                duration);
}

// The end is in Euler degrees whatever the mode; the mode only chooses the path taken to it.
TweenHandle Tweens::Rotate(Transform& transform, glm::vec3 endEuler, float duration,
                           RotateMode mode) {
    return Make(transform, std::make_unique<RotateDriver>(Space::World, endEuler, mode), duration);
}

TweenHandle Tweens::LocalRotate(Transform& transform, glm::vec3 endEuler, float duration,
                                RotateMode mode) {
    return Make(transform, std::make_unique<RotateDriver>(Space::Local, endEuler, mode), duration);
}

TweenHandle Tweens::Scale(Transform& transform, glm::vec3 endValue, float duration) {
    return Make(transform, std::make_unique<ScaleDriver>(endValue), duration);
}

TweenHandle Tweens::Scale(Transform& transform, float endValue, float duration) {
    return Scale(transform, glm::vec3(endValue), duration);
}

TweenHandle Tweens::ShakeRotation(Transform& transform, float duration, glm::vec3 strength,
                                  int vibrato, float randomness, bool fadeOut) {
    // Checked before the points are built, so that no random numbers are drawn for a shake that
    // cannot play.
    if (TweenManager::Current() == nullptr) {
        return {};
    }
    // Linear replaces the default OutQuad, which would rush the early swings and drag the last
    // ones; this way each swing takes the same time. A caller can still chain another curve.
    return Make(transform,
                std::make_unique<ShakeRotationDriver>(
                    ShakePoints(duration, strength, vibrato, randomness, fadeOut)),
                duration)
        .SetEase(Ease::Linear);
}

// The count includes paused tweens and completed ones that were kept, since they are alive too.
int Tweens::Kill(const EngineObject& target, bool complete) {
    TweenManager* manager = TweenManager::Current();
    return manager != nullptr ? manager->KillTweensOf(target, complete) : 0;
}

int Tweens::ActiveCount() {
    TweenManager* manager = TweenManager::Current();
    return manager != nullptr ? manager->ActiveCount() : 0;
}

// Tweens waiting out their delay are counted; paused and completed ones are not.
int Tweens::PlayingCount() {
    TweenManager* manager = TweenManager::Current();
    return manager != nullptr ? manager->PlayingCount() : 0;
}
