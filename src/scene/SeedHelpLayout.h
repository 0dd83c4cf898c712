#pragma once

class GameCanvas;
class Scene;
class Transform;

// The seed help's screen: a card explaining the seeds' output bonus, per seed and in all.
// Built under the game canvas, closed.
class SeedHelpLayout {
public:
    SeedHelpLayout() = delete;

    static void Build(Scene& scene, GameCanvas& canvas, Transform& parent);
};
