/*
 * Opens and closes the shop through its UIView, or by switching the object itself when it has
 * none.
 */
#include "ui/ShopPanel.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/UIView.h"
#include "ui/ShopLinePane.h"
#include "ui/UIFeedback.h"

void ShopPanel::Awake() {
    if (view == nullptr) {
        view = GetComponent<UIView>();
    }
}

void ShopPanel::Show() {
    if (view != nullptr) {
        view->Show(true);
    } else {
        gameObject().SetActive(true);
    }
    // Both rows are built and refreshed on each opening, after the panel is up; an unset row is
    // skipped.
    for (ShopLinePane* row : {coinPane.Get(), seedPane.Get()}) {
        if (row != nullptr) {
            row->CreateList();
            row->Reflash();
        }
    }
}

void ShopPanel::Close() {
    if (view != nullptr) {
        view->Hide(true);
    } else {
        gameObject().SetActive(false);
    }
    UIFeedback::PlaySound("按钮");
}
