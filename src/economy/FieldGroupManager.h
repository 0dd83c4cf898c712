#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "economy/FieldData.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/object/Template.h"
#include "world/AnimalUnit.h"

class FieldUnit;
class GameObject;

// The farm's fields: creates them when the scene starts, from their records and saved values,
// and is where the rest of the game reaches all of them (refresh, total speed, time credit,
// animal actions, the reset of a sale).
class FieldGroupManager : public SingletonComponent<FieldGroupManager> {
public:
    // How many animals the upgrade panel buys at once.
    enum class UpdateType : std::int32_t { One = 0, Ten = 1, NextLevel = 2, Max = 3 };

    Template fieldTemplate;                    // carries a FieldUnit
    std::vector<Ref<GameObject>> fieldPoints;  // one marker per field, in field order
    // One record per field, in the markers' order. The fields keep pointers into it: it is
    // not resized once the fields exist.
    std::vector<FieldData> fieldDataList;
    std::vector<Ref<FieldUnit>> unitList;
    bool isUpdateMode = false;
    UpdateType updateType = UpdateType::One;

    void CreateField();
    void ReflashAll();
    void SelectUpgradeType(UpdateType type);
    std::string produceSpeedStringNumber();
    std::string produceSpeedMarkNumber();
    void AnimalDoAction(AnimalUnit::AnimationType animationType);
    void AddTimeCoin(int secPass);
    // The coins waiting on the open fields that produce on their own, together (a decimal
    // string). A manual field holds one period's coins at most, whatever time it is credited.
    std::string AutomaticWaitingCoins();
    void CleanData();

protected:
    void Start() override;

private:
    bool created_ = false;
};
