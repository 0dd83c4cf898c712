/*
 * Opens and closes the balloon's offer and starts the party. Show and Hide are a pair: what the
 * first does to the canvas's alpha and the camera, the second puts back, so every way out here
 * goes through Hide.
 */
#include "ui/BallonGiftPanel.h"

#include "events/GiftBalloonManager.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/UIView.h"
#include "services/AnalyticsHelper.h"
#include "ui/GameCanvas.h"
#include "ui/UIFeedback.h"
#include "world/CameraController.h"

void BallonGiftPanel::Awake() {
    if (uiView == nullptr) {
        uiView = GetComponent<UIView>();
    }
}

void BallonGiftPanel::Show() {
    // An object that is still active, even one kept so by a hide animation, makes this call do
    // nothing, so the canvas and camera are left as they are.
    if (gameObject().activeSelf()) {
        return;
    }
    if (GameCanvas* canvas = GameCanvas::Instance()) {
        canvas->SetAlpha(0.0f);
    }
    gameObject().SetActive(true);
    if (uiView != nullptr) {
        uiView->Show(true);
    }
    GiftBalloonManager* balloon = GiftBalloonManager::Instance();
    CameraController* camera = CameraController::Instance();
    // Without a balloon to look at, the offer still opens and the camera keeps its view.
    if (balloon != nullptr && balloon->ballon && camera != nullptr) {
        camera->SetBallonTarget(*balloon->ballon);
    }
}

void BallonGiftPanel::Hide() {
    if (GameCanvas* canvas = GameCanvas::Instance()) {
        canvas->SetAlpha(1.0f);
    }
    // With a view the panel leaves by its animation; without one it is switched off at once.
    if (uiView != nullptr) {
        uiView->Hide(true);
    } else {
        gameObject().SetActive(false);
    }
    if (CameraController* camera = CameraController::Instance()) {
        camera->SetNormal();
    }
}

void BallonGiftPanel::Close() {
    Hide();
    UIFeedback::PlaySound("按钮");
}

void BallonGiftPanel::GiftParty() {
    if (GiftBalloonManager* balloon = GiftBalloonManager::Instance()) {
        balloon->StartGiftParty();
    }
    Hide();
    AnalyticsHelper::EventCountAdd("VideoParty");
    UIFeedback::ShowTip(kPartyTip, 3.0f);
}
