#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "economy/PlayerDataManager.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"
#include "world/AnimalUnit.h"

class FieldData;
class FieldPaneView;
class GameObject;
class Transform;

// A field in the world: runs its economy record every frame, shows itself locked, affordable
// or open, puts the field's animals on their spots and collects with the animals' reactions.
class FieldUnit : public Component {
public:
    std::vector<Ref<Transform>> animalPoints;  // one animal per spot, filled in order
    // An open field shows this many animals with a small herd, one more each time the herd
    // (its SeedCount) doubles beyond twice that, up to one on every spot.
    int fewestShownAnimals = 3;
    glm::vec4 lockColor{0.5f, 0.5f, 0.5f, 1.0f};
    Ref<Transform> coinPoint;
    // Where on the plot the waiting coins are written (optional): near the plot's front edge,
    // so the label stays on this field's own plot from every view.
    Ref<Transform> coinTextPoint;
    // The record, owned by the field group (whose fields live and die with it).
    FieldData* fieldData = nullptr;
    std::vector<Ref<AnimalUnit>> animalList;
    // The field's interface pane; none until the screens make panes.
    Ref<FieldPaneView> paneUnit;
    // The tint the field's surface is drawn with: white, or lockColor while locked and not
    // affordable.
    glm::vec4 surfaceColor{1.0f};

    std::string Key() const;
    void Init(FieldData& data);
    void Reflash();
    void CheckFieldStage();
    void SetOpen();
    void SetFieldLock(bool isLock);
    // (Re)creates the animals on the first spots, as many as the herd shows.
    void CreateAnimals();
    // How many of `spots` hold an animal for a herd of `seedCount`: `fewest` up to twice that,
    // then one more per doubling, never more than `spots`.
    static int AnimalsShown(int seedCount, int fewest, int spots);
    void GetCoin();
    void DoAction(AnimalUnit::AnimationType animationType);
    void DoActionOneTime(AnimalUnit::AnimationType animationType);
    // A model of the field's current animal under point, at the size its animals stand in the
    // field, on the "UI" layer (the panes show it); nullptr while the field has no animal kinds.
    GameObject* CopyCurrentAnimal(Transform& point);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Ref<PlayerDataManager> wallet_;
    PlayerDataManager::ListenerId listener_ = 0;
};
