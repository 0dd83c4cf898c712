#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"

// An animation controller's parameters: the game sets integers by name ("animation") and the
// drawing side picks the clip from them. A stand-in until the engine's own controller lands;
// it keeps the parameters and counts the changes so tests can follow them.
class Animator : public Component {
public:
    void SetInteger(std::string_view name, int value) {
        for (auto& [key, current] : parameters_) {
            if (key == name) {
                current = value;
                ++changes_;
                return;
            }
        }
        parameters_.emplace_back(std::string(name), value);
        ++changes_;
    }
    int GetInteger(std::string_view name) const {
        for (const auto& [key, value] : parameters_) {
            if (key == name) {
                return value;
            }
        }
        return 0;
    }
    int changeCount() const { return changes_; }

private:
    std::vector<std::pair<std::string, int>> parameters_;
    int changes_ = 0;
};
