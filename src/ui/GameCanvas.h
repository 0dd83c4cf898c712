#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/SingletonComponent.h"
#include "platform/engine/object/Ref.h"

class AnimalSellPanel;
class BallonGiftPanel;
class Camera;
class Canvas;
class CanvasGroup;
class EffectPanel;
class GamePanel;
class GuidePanel;
class NPCTalkPanel;
class SeedHelpPanel;
class SettingsPanel;
class StatisticsPanel;
class ShopPanel;
class StartPanel;

// The game's canvas: holds the start screen, the game panel and the effect layer, fades as a
// whole towards its target alpha, and places screen elements over world points.
class GameCanvas : public SingletonComponent<GameCanvas> {
public:
    Ref<StartPanel> startPanel;
    Ref<GamePanel> gamePanel;
    Ref<ShopPanel> shopPanel;
    Ref<EffectPanel> effectPanel;
    Ref<SeedHelpPanel> seedHelpPanel;
    Ref<AnimalSellPanel> animalSellPanel;
    Ref<NPCTalkPanel> npcTalkPanel;
    Ref<BallonGiftPanel> ballonGiftPanel;
    Ref<GuidePanel> guidePanel;
    Ref<SettingsPanel> settingsPanel;
    Ref<StatisticsPanel> statisticsPanel;

    Canvas* canvas = nullptr;

    // Fades the canvas towards `alpha`; while it is faded out (a dialogue has the screen) its
    // buttons take no presses, so an unseen button is never pressed by mistake.
    void SetAlpha(float alpha);
    float alpha() const;
    // A dialogue has the screen: the canvas is fading (or has faded) out.
    bool fadedOut() const { return targetAlpha <= 0.0f; }
    // The canvas-local point over a world position, for use as an anchored position of an
    // element centred in a parent that covers the whole canvas.
    glm::vec2 WorldToUIPoint(const glm::vec3& worldPos) const;
    // The camera that looks at the farm.
    static Camera* WorldCamera();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    CanvasGroup* canvasGroup = nullptr;
    float targetAlpha = 1.0f;
};
