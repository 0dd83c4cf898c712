#pragma once

class EngineObject;

// What a tween animates: reads its start when the tween first plays and writes the value for a
// progress. The manager owns it and only calls it while the tween's target is alive, passing
// the target, so a driver may keep a pointer derived from it for the call's duration only.
// Most code never writes one: Tweens::To (getter + setter) covers any float, vector, colour or
// quaternion property. Write a driver for a value that is not a plain interpolation.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // Once, when the tween first plays (after its delay): capture the start value; with
    // `relative` the configured end value is an offset from that start.
    virtual void Begin(EngineObject& target, bool relative) = 0;
    // Write the value at `progress`: 0 is the start value, 1 the end value; already eased, so
    // Back and Elastic curves go a little outside [0, 1].
    virtual void Apply(EngineObject& target, float progress) = 0;
};
