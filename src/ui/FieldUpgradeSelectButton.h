#pragma once

#include "core/ListedComponent.h"
#include "economy/FieldGroupManager.h"

class Image;

// One batch-kind button of the upgrade mode (one, ten, next level, max); the selected one is
// larger and white, the others grey.
class FieldUpgradeSelectButton : public ListedComponent<FieldUpgradeSelectButton> {
public:
    FieldGroupManager::UpdateType updateType = FieldGroupManager::UpdateType::One;
    Image* image = nullptr;

    void SelectButton();
    void SetSelect(bool isSelect);
    bool isSelected() const { return selected_; }

protected:
    void Awake() override;
    void Start() override;

private:
    bool selected_ = false;
};
