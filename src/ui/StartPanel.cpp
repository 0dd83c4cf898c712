/*
 * Hands over from the start screen to the game panel: on the button in the first scene load, and
 * straight from Start on later loads, where the scene-change pane is started too.
 */
#include "ui/StartPanel.h"

#include "platform/engine/ui/UIView.h"
#include "ui/ChangeScenePane.h"
#include "ui/EffectPanel.h"
#include "ui/GameCanvas.h"
#include "ui/GamePanel.h"
#include "ui/UIFeedback.h"

void StartPanel::Awake() {
    uiView = GetComponent<UIView>();
}

void StartPanel::Start() {
    if (!isFirst) {
        if (uiView != nullptr) {
            uiView->Hide(false);
        }
        if (GameCanvas* canvas = GameCanvas::Instance()) {
            if (canvas->gamePanel) {
                canvas->gamePanel->Show();
            }
            if (canvas->effectPanel && canvas->effectPanel->changeScenePane) {
                canvas->effectPanel->changeScenePane->StartShow();
            }
        }
    }
    // Static, so it outlives this panel. Cleared after the test, since clearing it earlier would
    // skip the start screen on the first load too.
    isFirst = false;
}

void StartPanel::StartButton() {
    if (uiView != nullptr) {
        uiView->Hide(true);
    }
    if (GameCanvas* canvas = GameCanvas::Instance(); canvas != nullptr && canvas->gamePanel) {
        canvas->gamePanel->Show();
    }
    UIFeedback::PlaySound("按钮");
}
