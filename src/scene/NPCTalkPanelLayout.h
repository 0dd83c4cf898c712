#pragma once

class NPCTalkPanel;
class Scene;
class Transform;

// The visitor dialogue's layout on the game canvas: the speech bubble with its close control,
// the tip box and the invitation button (a reward video), hidden until a visitor is tapped. It
// keeps its own look while the rest of the canvas fades out.
class NPCTalkPanelLayout {
public:
    NPCTalkPanelLayout() = delete;

    static NPCTalkPanel& Build(Scene& scene, Transform& canvasRoot);

    // Names of the elements a player taps or reads.
    static constexpr const char* kPanel = "NPCTalkPanel";
    static constexpr const char* kBubble = "NPCTalkBubble";
    static constexpr const char* kTalkText = "NPCTalkText";
    static constexpr const char* kCloseButton = "NPCTalkCloseButton";
    static constexpr const char* kTipBox = "NPCTipBox";
    static constexpr const char* kTipText = "NPCTipText";
    static constexpr const char* kVideoButton = "NPCVideoButton";
};
