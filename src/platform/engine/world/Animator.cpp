/*
 * Selects a current state from integer parameters and keeps a clock for it. AddState and
 * SetInteger both end in Evaluate, which scans the states in the order they were added, while Play
 * sets the state directly. Update only advances the clock.
 */
#include "platform/engine/world/Animator.h"

#include "platform/engine/time/Time.h"

namespace {
// currentState returns a reference, so the empty name needs storage that outlives the call.
const std::string kNone;
}

void Animator::AddState(std::string name, std::string parameter, int value) {
    states_.push_back({std::move(name), std::move(parameter), value});
    if (current_ < 0) {
        current_ = 0;
    }
    Evaluate();
}

void Animator::SetInteger(std::string_view name, int value) {
    for (auto& p : parameters_) {
        if (p.first == name) {
            p.second = value;
            Evaluate();
            return;
        }
    }
    parameters_.emplace_back(std::string(name), value);
    Evaluate();
}

int Animator::GetInteger(std::string_view name) const {
    for (const auto& p : parameters_) {
        if (p.first == name) {
            return p.second;
        }
    }
    return 0;
}

bool Animator::HasParameter(std::string_view name) const {
    for (const auto& p : parameters_) {
        if (p.first == name) {
            return true;
        }
    }
    return false;
}

// The choice is not locked: the next AddState or SetInteger evaluates again and may replace it.
void Animator::Play(std::string_view state) {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == state) {
            current_ = static_cast<int>(i);
            stateTime_ = 0.0f;
            return;
        }
    }
}

const std::string& Animator::currentState() const {
    return current_ >= 0 ? states_[static_cast<std::size_t>(current_)].name : kNone;
}

void Animator::Evaluate() {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        const State& s = states_[i];
        // An unset parameter reads as 0, so a state with value 0 matches before anything is set.
        // When no condition holds, the current state stays.
        if (!s.parameter.empty() && GetInteger(s.parameter) == s.value) {
            if (static_cast<int>(i) != current_) {
                current_ = static_cast<int>(i);
                stateTime_ = 0.0f;
            }
            return;
        }
    }
}

void Animator::Update() {
    stateTime_ += Time::deltaTime() * speed;
}
