#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/l10n/LocalText.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/time/Coroutine.h"
#include "platform/engine/time/CoroutineHandle.h"
#include "platform/engine/tween/TweenHandle.h"

class FreeVideoButton;
class GameCanvas;
class NPCController;
class RectTransform;
class Text;
class UIView;

// The visitor dialogue: a speech bubble over a tapped visitor that types the visitor's line at
// ten characters of its Chinese a second, in any language (a touch shows it whole), a tip box with
// the guests' count (and, for a guest, the double income's time left, counting down), and for a
// walking visitor the offer to invite it onto a buff post by watching a reward video. While it is
// open the game canvas fades out, the camera turns to the visitor and a walking visitor stands
// still to talk.
class NPCTalkPanel : public Component {
public:
    static constexpr const char* kBuffTip = "当前作客村民数{0}\n双倍收益剩余{1}";
    static constexpr const char* kTalkTip =
        "每邀请1个村民额外增加1小时的2倍收益\n当前做客村民数{0}";
    static constexpr const char* kInvitedTip = "2倍收益时间增加1个小时";
    static constexpr float kCharsPerSecond = 10.0f;
    // The bubble keeps this far (canvas units) from the screen's edges.
    static constexpr float kBubbleScreenMargin = 24.0f;

    UIView* uiView = nullptr;
    Ref<Text> talkText;
    // The bubble behind the text, placed over the visitor (the text's own rectangle inside it).
    Ref<RectTransform> talkBubble;
    Ref<Text> tipText;  // its parent object is the tip box
    Ref<FreeVideoButton> videoButton;
    Ref<NPCController> npcController;

    // A tap on a visitor: open (or turn to this visitor) and start its talk.
    void Show(NPCController& npc);
    void Hide();
    // The close control: also lets a talking visitor walk on.
    void Close();
    // The reward video was watched: the visitor becomes a guest on a free post.
    void ToBuff();
    // The visitor's line for its state: its walking line while it talks, its post line as a
    // guest, nothing otherwise.
    std::string GetRandomTalk() const;
    // The same as the player reads it, in any language.
    LocalText TalkText() const;

    // The current line is typed out whole.
    bool lineShown() const { return lineShown_; }

protected:
    void Awake() override;
    void Update() override;

private:
    // The bubble over the visitor's head (clear of its face), moved inside the screen where the
    // camera shows the visitor near an edge.
    void PlaceBubble(const NPCController& npc, const GameCanvas& canvas);
    Coroutine Talk();
    GameObject* TipBox() const;

    CoroutineHandle talkAction;
    TweenHandle talkTweener;
    bool touchScreen = false;
    bool lineShown_ = false;
    // What the tip shows (the state, the guests, the seconds left), so it is written again only
    // when one of them changes; -1: nothing yet.
    int tipState_ = -1;
    int tipGuests_ = -1;
    std::int64_t tipSeconds_ = -1;
};
