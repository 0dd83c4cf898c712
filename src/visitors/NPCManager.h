#pragma once

#include <vector>

#include "core/SingletonComponent.h"
#include "events/GuideRequirement.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/object/Template.h"

class GameObject;
class NPCController;
class NPCWalkPath;
struct NPCInfo;

// Brings visitors to the farm: every frame a draw in 0..2999, and on 0 a new visitor with a
// random look appears at the start of the walking route (about once in 3000 frames; no timer,
// no limit). Nothing appears before the tutorial has reached its visitor step: the tutorial
// brings the first one itself as it gets there. Also rebuilds saved guests for the buff posts.
class NPCManager : public SingletonComponent<NPCManager> {
public:
    static constexpr int kSpawnDraw = 3000;

    // One visitor template per figure, at the index of its NPCAnimalType.
    std::vector<Template> npcList;
    Ref<NPCWalkPath> walkPath;
    // Random visitors, and the tutorial's, only once this holds.
    GuideRequirement requirement{GuideManager::RequiremenStageType::LargeEqual, true,
                                 GuideManager::Step::Npc, GuideManager::GuideUnitStep::Talking};
    // The visitor talk panel's object: while it is active no visitor shows a talk bubble.
    Ref<GameObject> talkPanel;

    // A visitor of a random figure with a random look, standing at the route's first point
    // and facing its way; none while the gate is closed (or there is nothing to copy).
    NPCController* CreateRandomNPC();
    // A copy of the identity's figure wearing exactly that identity, not yet placed; none when
    // there is no template for the figure.
    GameObject* CreateNPCByInfo(const NPCInfo& info);

    // The visitor talk panel is open (false without a spawner).
    static bool TalkPanelOpen();

protected:
    void Update() override;
};
