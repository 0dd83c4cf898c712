/*
 * Opens the panel through its view and makes field panes by cloning a template, which Start hides
 * so that only the copies are seen.
 */
#include "ui/GamePanel.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/UIView.h"
#include "ui/FieldPaneUnit.h"

void GamePanel::Awake() {
    // The fields ask for their panes before the panel has ever been shown.
    if (uIView == nullptr) {
        uIView = GetComponent<UIView>();
    }
}

void GamePanel::Start() {
    if (fieldPaneClone) {
        fieldPaneClone->SetActive(false);
    }
}

void GamePanel::Show() {
    // Looked up again in case Show is called before Awake has filled uIView.
    UIView* view = uIView != nullptr ? uIView : GetComponent<UIView>();
    if (view != nullptr) {
        view->Show(true);
    } else {
        gameObject().SetActive(true);
    }
}

FieldPaneUnit* GamePanel::CreateFieldPane(FieldUnit& fieldUnit) {
    if (!fieldPaneClone) {
        return nullptr;
    }
    GameObject* copy = scene().Instantiate(*fieldPaneClone, fieldPaneClone->transform().parent());
    if (copy == nullptr) {
        return nullptr;
    }
    copy->transform().SetLocalScale(glm::vec3(1.0f));
    copy->transform().SetLocalPosition(glm::vec3(0.0f));
    // The template may already be switched off by Start, so the copy is switched on explicitly.
    copy->SetActive(true);
    FieldPaneUnit* pane = copy->GetComponent<FieldPaneUnit>();
    if (pane != nullptr) {
        pane->Init(fieldUnit);
    }
    // Null when the copy carries no FieldPaneUnit, so callers must check the result.
    return pane;
}
