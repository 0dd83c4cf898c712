#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/object/Component.h"

// An animation controller: named integer parameters and the state they select, which the
// renderer reads to pick an animal's pictures (idle, jump, ...). The scene configures which value
// of which parameter selects which state (`AddState`); setting a parameter switches to the first
// state whose condition it meets, and restarts the state's clock only when the state changes.
// `stateTime` counts game time in the current state.
class Animator final : public Component {
public:
    struct State {
        std::string name;
        std::string parameter;  // empty: entered only by Play
        int value = 0;
    };

    // A state entered when `parameter` equals `value`; the first state added is the default.
    void AddState(std::string name, std::string parameter = {}, int value = 0);
    void SetInteger(std::string_view name, int value);
    // 0 for a parameter never set.
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    // Switches to a state by name now (restarting it); unknown names are ignored.
    void Play(std::string_view state);

    // The current state's name (empty when none is configured).
    const std::string& currentState() const;
    float stateTime() const { return stateTime_; }
    float speed = 1.0f;

protected:
    void Update() override;

private:
    void Evaluate();

    std::vector<State> states_;
    std::vector<std::pair<std::string, int>> parameters_;
    int current_ = -1;
    float stateTime_ = 0.0f;
};
