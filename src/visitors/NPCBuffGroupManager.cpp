#include "visitors/NPCBuffGroupManager.h"

#include <algorithm>

#include "core/GameTool.h"
#include "economy/TimeManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/object/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "visitors/NPCBuffPointUnit.h"
#include "visitors/NPCController.h"

void NPCBuffGroupManager::Start() {
    unitList.clear();
    for (int i = 0; i < gameObject().ChildCount(); ++i) {
        GameObject& child = gameObject().ChildAt(i);
        NPCBuffPointUnit* post = child.GetComponent<NPCBuffPointUnit>();
        if (post == nullptr) {
            post = &child.AddComponent<NPCBuffPointUnit>();
        }
        post->pointID = i;
        post->Restore();
        unitList.emplace_back(post);
    }
    // Counted at once: time spent away is credited in the first frame, with the guests that
    // are still there.
    Update();
}

void NPCBuffGroupManager::Update() {
    int count = 0;
    for (const Ref<NPCBuffPointUnit>& post : unitList) {
        if (post && post->holdsGuest()) {
            ++count;
        }
    }
    npcCount = count;
}

bool NPCBuffGroupManager::haveEmpty() {
    return std::any_of(unitList.begin(), unitList.end(), [](const Ref<NPCBuffPointUnit>& post) {
        return post && !post->holdsGuest();
    });
}

int NPCBuffGroupManager::LastTimeID() {
    if (_lastTimeID < 0) {
        _lastTimeID = PlayerPrefs::GetInt(kLastTimeIDKey, 0);
    }
    return _lastTimeID;
}

void NPCBuffGroupManager::SetLastTimeID(int value) {
    _lastTimeID = value;
    PlayerPrefs::SetInt(kLastTimeIDKey, value);
    PlayerPrefs::Save();
}

NPCBuffPointUnit* NPCBuffGroupManager::lastTimePost() {
    const int id = LastTimeID();
    NPCBuffPointUnit* named = id >= 0 && id < static_cast<int>(unitList.size())
                                  ? unitList[static_cast<std::size_t>(id)].Get()
                                  : nullptr;
    if (named != nullptr && named->holdsGuest()) {
        return named;
    }
    // The latest guest always ends last, so its post is empty only once every post is. A save
    // that says otherwise (damaged, or from a farm with more posts) is read by the end times.
    NPCBuffPointUnit* latest = nullptr;
    DateTime latestEnd{};
    for (const Ref<NPCBuffPointUnit>& handle : unitList) {
        NPCBuffPointUnit* post = handle.Get();
        if (post == nullptr || !post->holdsGuest()) {
            continue;
        }
        const DateTime end = post->endDateTime();
        if (latest == nullptr || end > latestEnd) {
            latest = post;
            latestEnd = end;
        }
    }
    return latest != nullptr ? latest : named;
}

std::string NPCBuffGroupManager::NextEndTime() {
    NPCBuffPointUnit* last = lastTimePost();
    const DateTime from = last != nullptr ? last->endDateTime() : DateTime::Now();
    return TimeManager::GetTimeStamp(from.AddHours(1.0));
}

std::int64_t NPCBuffGroupManager::LeftSeconds() {
    NPCBuffPointUnit* last = lastTimePost();
    return last != nullptr
               ? std::max<std::int64_t>(0, TimeManager::TimeDistence(last->endDateTime()))
               : 0;
}

std::string NPCBuffGroupManager::LeftTime() {
    return GameTool::TimeToString(static_cast<float>(LeftSeconds()));
}

void NPCBuffGroupManager::SetNPCToRandomPoint(NPCController* visitor) {
    // A guest already sits on a post: seating it again would leave two posts with one guest.
    if (visitor == nullptr || visitor->buffUnit ||
        visitor->currentState == NPCController::NPCState::Buff || !haveEmpty()) {
        return;
    }
    std::vector<NPCBuffPointUnit*> empty;
    for (const Ref<NPCBuffPointUnit>& post : unitList) {
        if (post && !post->holdsGuest()) {
            empty.push_back(post.Get());
        }
    }
    NPCBuffPointUnit& chosen =
        *empty[static_cast<std::size_t>(Random::Range(0, static_cast<int>(empty.size())))];
    // From the latest guest's end, before the chosen post becomes the latest.
    std::string end = NextEndTime();
    chosen.SetNPC(*visitor);
    chosen.SetEndDate(std::move(end));
    SetLastTimeID(chosen.pointID);
}
