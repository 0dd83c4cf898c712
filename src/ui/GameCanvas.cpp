#include "ui/GameCanvas.h"

#include <algorithm>

#include "economy/EconomyHooks.h"
#include "economy/FieldPaneView.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/world/Camera.h"
#include "ui/FieldPaneUnit.h"
#include "ui/GameHudPane.h"
#include "ui/GamePanel.h"
#include "ui/SettingsPanel.h"
#include "world/CameraController.h"
#include "world/ReduceMotion.h"

void GameCanvas::Awake() {
    SingletonComponent<GameCanvas>::Awake();
    if (Instance() != this) {
        return;
    }
    canvas = GetComponent<Canvas>();
    canvasGroup = GetComponent<CanvasGroup>();
    // Placed on the screen before anything asks where a world point lands on it (a headless
    // run draws nothing, and drawing is what lays the canvas out again after a resize).
    if (canvas != nullptr) {
        canvas->UpdateLayout();
    }
    // The fields ask the game panel for their panes, and a bought buff refreshes the speed.
    EconomyHooks::createFieldPane = [](FieldUnit& field) -> FieldPaneView* {
        GameCanvas* self = Instance();
        if (self == nullptr || !self->gamePanel) {
            return nullptr;
        }
        return self->gamePanel->CreateFieldPane(field);
    };
    EconomyHooks::reflashProduceSpeed = [] { GameHudPane::ReflashProduceSpeed(); };
    // The player's language, before any label looks up its text (at its first frame).
    SettingsPanel::ApplySavedLanguage();
    SettingsPanel::ApplySavedNotation();
    ReduceMotion::ApplySaved();
    SettingsPanel::ApplySavedFpsCap();
}

void GameCanvas::Start() {
    SettingsPanel::ApplySavedDisplay();
}

void GameCanvas::OnDestroy() {
    if (Instance() == this) {
        EconomyHooks::createFieldPane = nullptr;
        EconomyHooks::reflashProduceSpeed = nullptr;
    }
    SingletonComponent<GameCanvas>::OnDestroy();
}

void GameCanvas::Update() {
    if (canvasGroup == nullptr) {
        return;
    }
    const float a = canvasGroup->GetAlpha();
    const float step = std::min(1.0f, 5.0f * Time::unscaledDeltaTime());
    canvasGroup->SetAlpha(a + (targetAlpha - a) * step);
}

void GameCanvas::SetAlpha(float alpha) {
    targetAlpha = alpha;
    if (canvasGroup != nullptr) {
        canvasGroup->interactable = alpha > 0.0f;
    }
}

float GameCanvas::alpha() const {
    return canvasGroup != nullptr ? canvasGroup->GetAlpha() : 1.0f;
}

Camera* GameCanvas::WorldCamera() {
    CameraController* controller = CameraController::Instance();
    if (controller != nullptr && controller->worldCamera) {
        return controller->worldCamera.Get();
    }
    return Camera::main();
}

glm::vec2 GameCanvas::WorldToUIPoint(const glm::vec3& worldPos) const {
    if (canvas == nullptr) {
        return glm::vec2{0.0f};
    }
    const glm::vec2 screen = RectTransform::WorldToScreenPoint(WorldCamera(), worldPos);
    glm::vec2 local{0.0f};
    canvas->rectTransform().ScreenPointToLocalPoint(screen, canvas->camera(), local);
    return local;
}
