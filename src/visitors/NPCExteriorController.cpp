/*
 * Turns the numbers in info into a visible figure and into spoken lines. A new visitor gets its
 * numbers from SetRandom, a saved one from SetInfo; both then hide all parts and let
 * ReflashExterior show the chosen ones. Indices are checked where they are used, because a saved
 * identity may point beyond the present lists. The talk methods all go through Say, which reads
 * the shared talk table.
 */
#include "visitors/NPCExteriorController.h"

#include <algorithm>

#include "platform/engine/Random.h"
#include "platform/engine/object/GameObject.h"
#include "visitors/NPCTalkDataManager.h"

namespace {

// -1 (none) and an index beyond the list are both passed over, so callers need no check.
void Show(const std::vector<Ref<GameObject>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
        return;
    }
    if (GameObject* part = list[static_cast<std::size_t>(index)].Get()) {
        part->SetActive(true);
    }
}

// Half the time none, else one of the list at random.
int DrawPart(const std::vector<Ref<GameObject>>& list) {
    if (Random::Range(0, 2) == 0) {
        // With three hats each has a chance of 1 in 6. An empty list gives 0, which Show then
        // ignores.
        return Random::Range(0, static_cast<int>(list.size()));
    }
    return -1;
}

}  // namespace

void NPCExteriorController::Awake() {
    // Saved identity lines carry the figure's number, so info needs it before the visitor can
    // become a guest.
    info.animalType = animalType;
}

void NPCExteriorController::HideAllParts() {
    for (const std::vector<Ref<GameObject>>* list : {&hatList, &weaponList, &accessoryList}) {
        for (const Ref<GameObject>& part : *list) {
            if (part) {
                part->SetActive(false);
            }
        }
    }
}

void NPCExteriorController::SetRandom() {
    HideAllParts();
    info.skinID = Random::Range(0, static_cast<int>(skinMaterials.size()));
    info.hatID = DrawPart(hatList);
    info.weaponID = DrawPart(weaponList);
    info.accessoryID = DrawPart(accessoryList);
    ReflashExterior();
    GetRandomNameAndTalk();
}

bool NPCExteriorController::SetInfo(std::string_view line) {
    // Parsed before anything is hidden, so a refused line leaves the present look standing.
    if (!info.StringToInfo(line)) {
        return false;
    }
    HideAllParts();
    ReflashExterior();
    return true;
}

void NPCExteriorController::ReflashExterior() {
    if (VisitorSprite* body = skinMesh.Get(); body != nullptr && !skinMaterials.empty()) {
        // The fallback is for display only: skin 7 of a figure with five shows skin 0, while info
        // keeps 7 and saves it again.
        const bool known = info.skinID >= 0 && info.skinID < static_cast<int>(skinMaterials.size());
        body->SetSkin(skinMaterials[known ? static_cast<std::size_t>(info.skinID) : 0]);
    }
    Show(hatList, info.hatID);
    Show(weaponList, info.weaponID);
    Show(accessoryList, info.accessoryID);
    if (VisitorSprite* body = skinMesh.Get()) {
        body->Refresh();  // the parts just shown go onto their anchors
    }
}

void NPCExteriorController::GetRandomNameAndTalk() {
    const NPCTalkDataManager* talk = NPCTalkDataManager::Instance();
    info.showName = talk != nullptr ? talk->GetRandomName() : std::string();
    const int groups = talk != nullptr ? static_cast<int>(talk->talkGroupList.size()) : 0;
    // Without a talk table the range is empty and gives 0; Say tests for that case itself.
    info.talkID = Random::Range(0, groups);
}

std::string NPCExteriorController::walkTalk() {
    return Say(false).Resolve();
}

std::string NPCExteriorController::buffTalk() {
    return Say(true).Resolve();
}

LocalText NPCExteriorController::walkTalkText() {
    return Say(false);
}

LocalText NPCExteriorController::buffTalkText() {
    return Say(true);
}

LocalText NPCExteriorController::Say(bool onPost) {
    const NPCTalkDataManager* talk = NPCTalkDataManager::Instance();
    // Placeholders are filled in order, name first, so each way out has to supply exactly one more
    // value.
    LocalText line = LocalText(kTalkFormat)
                         .With(talk != nullptr ? talk->NameText(info.showName)
                                               : LocalText::Figure(info.showName));
    if (talk == nullptr || talk->talkGroupList.empty()) {
        return line.WithFigure("");  // nothing to say: the name alone
    }
    const int last = static_cast<int>(talk->talkGroupList.size()) - 1;
    // Group 9 in a table of six becomes 5. The clamp needs last to be at least 0, which the test
    // for an empty table ensures.
    info.talkID = std::clamp(info.talkID, 0, last);
    const NPCTalkDataManager::TalkGroup& group =
        talk->talkGroupList[static_cast<std::size_t>(info.talkID)];
    line.With(LocalText(onPost ? group.buffTalk : group.walkTalk));
    return line;
}
