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
    static constexpr const char* kPanel = "npcTalkPanel";
    static constexpr const char* kBubble = "npcTalkBubble";
    static constexpr const char* kTalkText = "npcTalkText";
    static constexpr const char* kCloseButton = "npcTalkCloseButton";
    static constexpr const char* kTipBox = "npcTipBox";
    static constexpr const char* kTipText = "npcTipText";
    static constexpr const char* kVideoButton = "npcVideoButton";
};
