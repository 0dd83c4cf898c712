/*
 * Creates visitors by copying a template from npcList, in one of two ways. Update now and then
 * asks for a random one, which is put at the start of the route and given a drawn look.
 * CreateNPCByInfo instead picks the template by figure number and applies a given identity,
 * without the requirement check and without a place on the route.
 */
#include "visitors/NPCManager.h"

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "visitors/NPCController.h"
#include "visitors/NPCExteriorController.h"
#include "visitors/NPCInfo.h"
#include "visitors/NPCWalkPath.h"

bool NPCManager::TalkPanelOpen() {
    const NPCManager* manager = Instance();
    return manager != nullptr && manager->talkPanel && manager->talkPanel->activeInHierarchy();
}

void NPCManager::Update() {
    // Draws are independent, so at 60 frames a second the average gap is 50 seconds, but two
    // visitors can also come close together.
    if (Random::Range(0, kSpawnDraw) == 0) {
        CreateRandomNPC();
    }
}

NPCController* NPCManager::CreateRandomNPC() {
    if (!requirement.canShow() || npcList.empty()) {
        return nullptr;
    }
    const Template& chosen =
        npcList[static_cast<std::size_t>(Random::Range(0, static_cast<int>(npcList.size())))];
    // An empty slot ends this attempt; no other figure is drawn in its place.
    if (!chosen) {
        return nullptr;
    }
    GameObject& visitor = scene().Instantiate(chosen, &transform());
    // Without a usable first point the visitor is still created and stays where the copy was put.
    if (walkPath && !walkPath->walkPoints.empty() && walkPath->walkPoints.front()) {
        const Transform& start = *walkPath->walkPoints.front();
        visitor.transform().SetPositionAndRotation(start.position(), start.rotation());
    }
    if (NPCExteriorController* looks = visitor.GetComponent<NPCExteriorController>()) {
        looks->SetRandom();
    }
    return visitor.GetComponent<NPCController>();
}

GameObject* NPCManager::CreateNPCByInfo(const NPCInfo& info) {
    const int figure = static_cast<int>(info.animalType);
    if (figure < 0 || figure >= static_cast<int>(npcList.size()) ||
        !npcList[static_cast<std::size_t>(figure)]) {
        Log::Error("visitors", "no visitor template for figure " + std::to_string(figure));
        return nullptr;
    }
    GameObject& visitor = scene().Instantiate(npcList[static_cast<std::size_t>(figure)], nullptr);
    if (NPCExteriorController* looks = visitor.GetComponent<NPCExteriorController>()) {
        // Passing the identity as text takes the same route as a saved line, so the copied
        // template's parts are hidden before the chosen ones show.
        looks->SetInfo(info.InfoString());
    }
    return &visitor;
}
