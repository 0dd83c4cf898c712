/*
 * Builds a field from each usable pair of marker and record when the scene starts, then passes
 * group-wide requests on to those fields. CreateField gives a record its ID, hands it to the
 * copy's FieldUnit and stores that unit in unitList. The other methods walk unitList, skipping
 * units that are gone, and either call the unit or reach through it to its FieldData. Until
 * CreateField has run they find no fields, and the totals start from "0".
 */
#include "economy/FieldGroupManager.h"

#include "economy/FieldPaneView.h"
#include "economy/FieldUnit.h"
#include "numbers/StringMath.h"
#include "numbers/StringMathShow.h"
#include "platform/engine/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"

void FieldGroupManager::Start() {
    CreateField();
}

void FieldGroupManager::CreateField() {
    // Without this flag a second call would instantiate another set of fields and append their
    // units to unitList.
    if (created_) {
        return;
    }
    created_ = true;
    if (fieldDataList.size() < fieldPoints.size()) {
        Log::Error("FieldGroup",
                   "fewer field records than field markers; the extra markers stay empty");
    }
    // Pairs stop at the shorter list: 9 markers with 7 records give indices 0 to 6, and surplus
    // records get no field.
    const std::size_t count = std::min(fieldPoints.size(), fieldDataList.size());
    for (std::size_t i = 0; i < count; ++i) {
        GameObject* marker = fieldPoints[i].Get();
        if (marker == nullptr) {
            continue;
        }
        marker->SetActive(false);
        GameObject& copy = scene().Instantiate(fieldTemplate, &transform());
        copy.transform().SetPositionAndRotation(marker->transform().position(),
                                                marker->transform().rotation());
        copy.transform().SetLocalScale(marker->transform().localScale());
        // The ID must be set before Init, which reads the saved open state under a key built from
        // it.
        fieldDataList[i].ID = static_cast<int>(i);
        FieldUnit* unit = copy.GetComponent<FieldUnit>();
        if (unit == nullptr) {
            Log::Error("FieldGroup", "the field template carries no FieldUnit");
            continue;
        }
        unit->Init(fieldDataList[i]);
        unitList.emplace_back(unit);
    }
    // Moving the panes to the front in ascending order leaves them reversed: panes 0, 1 and 2 end
    // up as siblings 2, 1, 0.
    for (std::size_t i = 0; i < unitList.size(); ++i) {
        if (unitList[i] && unitList[i]->paneUnit) {
            FieldPaneView* pane = unitList[i]->paneUnit.Get();
            pane->transform().SetAsFirstSibling();
            pane->SetID(static_cast<int>(i));
        }
    }
}

void FieldGroupManager::ReflashAll() {
    for (const Ref<FieldUnit>& unit : unitList) {
        if (unit) {
            unit->Reflash();
        }
    }
}

void FieldGroupManager::SelectUpgradeType(UpdateType type) {
    updateType = type;
    ReflashAll();
}

std::string FieldGroupManager::produceSpeedStringNumber() {
    std::string total = "0";
    for (const Ref<FieldUnit>& unit : unitList) {
        if (unit && unit->fieldData != nullptr) {
            total = StringMath::GetStringAdd(total, unit->fieldData->produceSpeedStringNumber());
        }
    }
    return total;
}

std::string FieldGroupManager::produceSpeedMarkNumber() {
    // The speeds are summed as decimal strings; only the finished total becomes a mark number.
    return StringMathShow::NumberToMarkString(produceSpeedStringNumber());
}

void FieldGroupManager::AnimalDoAction(AnimalUnit::AnimationType animationType) {
    for (const Ref<FieldUnit>& unit : unitList) {
        if (unit) {
            unit->DoAction(animationType);
        }
    }
}

void FieldGroupManager::AddTimeCoin(int secPass) {
    for (const Ref<FieldUnit>& unit : unitList) {
        if (unit && unit->fieldData != nullptr) {
            unit->fieldData->AddTimeCoin(secPass);
        }
    }
}

std::string FieldGroupManager::AutomaticWaitingCoins() {
    std::string total = "0";
    for (const Ref<FieldUnit>& unit : unitList) {
        if (unit && unit->fieldData != nullptr && unit->fieldData->IsOpen() &&
            unit->fieldData->IsAutoProduce()) {
            total = StringMath::GetStringAdd(total, unit->fieldData->currentCoin());
        }
    }
    return total;
}

void FieldGroupManager::CleanData() {
    for (const Ref<FieldUnit>& unit : unitList) {
        if (unit && unit->fieldData != nullptr) {
            unit->fieldData->CleanData();
        }
    }
}
