/*
 * Turns upgrade mode on and off through the flag in the field group manager. Both buttons set the
 * flag, refresh the fields, then call Reflash to swap this button with the batch layout.
 */
#include "ui/FieldUpgradeShowButton.h"

#include "economy/FieldGroupManager.h"
#include "platform/engine/object/GameObject.h"
#include "ui/UIFeedback.h"

void FieldUpgradeShowButton::Start() {
    Reflash();
}

// Reads the mode back from the manager; without one it counts as off, so this button stays
// visible.
void FieldUpgradeShowButton::Reflash() {
    FieldGroupManager* group = FieldGroupManager::Instance();
    const bool mode = group != nullptr && group->isUpdateMode;
    if (selectUpgradeLayout) {
        selectUpgradeLayout->SetActive(mode);
    }
    gameObject().SetActive(!mode);
}

void FieldUpgradeShowButton::UpgradeButton() {
    if (FieldGroupManager* group = FieldGroupManager::Instance()) {
        group->isUpdateMode = true;
        group->ReflashAll();
    }
    Reflash();
    UIFeedback::PlaySound("按钮");
}

void FieldUpgradeShowButton::CloseButton() {
    if (FieldGroupManager* group = FieldGroupManager::Instance()) {
        group->isUpdateMode = false;
        group->ReflashAll();
    }
    Reflash();
    UIFeedback::PlaySound("按钮");
}
