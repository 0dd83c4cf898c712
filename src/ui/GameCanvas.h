#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/SingletonComponent.h"
#include "platform/engine/object/Ref.h"

class BallonGiftPanel;
class Camera;
class Canvas;
class CanvasGroup;
class EffectPanel;
class GamePanel;
class GuidePanel;
class NPCTalkPanel;
class StartPanel;

// The game's canvas: holds the start screen, the game panel and the effect layer, fades as a
// whole towards its target alpha, and places screen elements over world points.
class GameCanvas : public SingletonComponent<GameCanvas> {
public:
    Ref<StartPanel> startPanel;
    Ref<GamePanel> gamePanel;
    Ref<EffectPanel> effectPanel;
    Ref<NPCTalkPanel> npcTalkPanel;
    Ref<BallonGiftPanel> ballonGiftPanel;
    Ref<GuidePanel> guidePanel;
    // The shop, seed-help and sell panels join here as they are built.

    Canvas* canvas = nullptr;

    // Fades the canvas towards `alpha`; while it is faded out (a dialogue has the screen) its
    // buttons take no presses, so an unseen button is never pressed by mistake.
    void SetAlpha(float alpha);
    float alpha() const;
    // The canvas-local point over a world position, for use as an anchored position of an
    // element centred in a parent that covers the whole canvas.
    glm::vec2 WorldToUIPoint(const glm::vec3& worldPos) const;
    // The camera that looks at the farm.
    static Camera* WorldCamera();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    CanvasGroup* canvasGroup = nullptr;
    float targetAlpha = 1.0f;
};
