/*
 * Makes the batch buttons act as one radio group, with the choice stored in the field group
 * manager. Selecting a button stores its kind, refreshes the fields and then moves the highlight.
 */
#include "ui/FieldUpgradeSelectButton.h"

#include "platform/engine/Color.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/Image.h"
#include "ui/UIFeedback.h"

void FieldUpgradeSelectButton::Awake() {
    ListedComponent<FieldUpgradeSelectButton>::Awake();
    image = GetComponent<Image>();
}

void FieldUpgradeSelectButton::Start() {
    // The first time the batch kinds appear in a scene, one animal at a time is selected.
    if (updateType == FieldGroupManager::UpdateType::One) {
        SelectButton();
    }
}

void FieldUpgradeSelectButton::SelectButton() {
    if (FieldGroupManager* group = FieldGroupManager::Instance()) {
        // Set before ReflashAll, so panes refreshed by it price the new batch kind.
        group->updateType = updateType;
        group->ReflashAll();
    }
    // Clears every listed button, this one included, so selecting itself must come afterwards.
    for (FieldUpgradeSelectButton* button : All()) {
        button->SetSelect(false);
    }
    SetSelect(true);
    UIFeedback::PlaySound("按钮");
}

void FieldUpgradeSelectButton::SetSelect(bool isSelect) {
    selected_ = isSelect;
    transform().SetLocalScale(glm::vec3(isSelect ? 1.2f : 1.0f));
    if (image != nullptr) {
        image->SetColor(isSelect ? Color::White() : Color{0.7f, 0.7f, 0.7f, 1.0f});
    }
}
