/*
 * Feeds game time to the stepper and, when it reports a change, has Show walk the whole list to
 * switch nodes on or off by the current index.
 */
#include "world/NodeAnimation.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Time.h"

void NodeAnimation::Update() {
    if (!playAwake) {
        return;
    }
    if (frames_.Advance(Time::deltaTime(), changeTime, static_cast<int>(nodeList.size()), isLoop)) {
        Show();
    }
}

void NodeAnimation::Show() {
    for (std::size_t i = 0; i < nodeList.size(); ++i) {
        if (const Ref<GameObject>& node = nodeList[i]) {
            const bool shown = static_cast<int>(i) == frames_.index();
            // SetActive is called just for nodes whose state differs.
            if (node->activeSelf() != shown) {
                node->SetActive(shown);
            }
        }
    }
}
