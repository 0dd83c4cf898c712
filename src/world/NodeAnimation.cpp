#include "world/NodeAnimation.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Time.h"

void NodeAnimation::Update() {
    if (!playAwake) {
        return;
    }
    elapsed_ += Time::deltaTime();
    if (elapsed_ < changeTime) {
        return;
    }
    elapsed_ = 0.0f;
    const int count = static_cast<int>(nodeList.size());
    if (index_ + 1 < count) {
        ++index_;
    } else if (isLoop) {
        index_ = 0;
    }
    Show();
}

void NodeAnimation::Show() {
    for (std::size_t i = 0; i < nodeList.size(); ++i) {
        if (const Ref<GameObject>& node = nodeList[i]) {
            const bool shown = static_cast<int>(i) == index_;
            if (node->activeSelf() != shown) {
                node->SetActive(shown);
            }
        }
    }
}
