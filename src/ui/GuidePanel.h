#pragma once

#include <limits>
#include <string>
#include <vector>

#include "events/GuideManager.h"
#include "platform/engine/audio/SoundClip.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/time/Coroutine.h"
#include "platform/engine/time/CoroutineHandle.h"
#include "platform/engine/tween/TweenHandle.h"

class Button;
class Text;
class UIView;

// The tutorial's dialogue: the lines of a tutorial step typed out one after another at five
// characters a second, each after a short pause, with its voice clip if it has one. A full-screen
// cover takes the player's taps: the first completes the line being typed, the next moves on.
// After the last line the panel closes and the step waits for the player to do what was asked.
class GuidePanel : public Component {
public:
    static constexpr float kCharsPerSecond = 5.0f;
    static constexpr float kPauseSeconds = 0.5f;  // real time, before each line

    UIView* uiView = nullptr;
    Ref<Text> talkText;
    Ref<Button> coverButton;

    // Opens the game canvas's tutorial dialogue with the lines (and clips) of the step's unit;
    // does nothing without one.
    static void Show(GuideManager::Step step, const std::vector<std::string>& tList,
                     const std::vector<SoundClip>& clipList);
    // The game canvas's tutorial dialogue is open.
    static bool IsOpen();

    void Show();
    void Hide();
    // The next line, or, when none is left, the end: the unit whose lines these were waits for
    // the player, and the panel closes.
    void ShowNextTalk();
    // Completes the line being typed, or goes on once it is whole (the back key).
    void TouchCoverButton();
    // The finger on the cover: it went down; it was lifted there without a swipe (a tap). A
    // tap counts only when it began after what it acts on appeared: the line, to show it
    // whole; the whole line, to go on. So a finger that was already down (swiping the coins)
    // when the line came, or a swipe across the cover, never takes a line away unread.
    void CoverPressed();
    void CoverTapped();

    // The current line is shown whole.
    bool lineShown() const { return isJump; }
    std::size_t linesLeft() const { return talkList.size(); }

protected:
    void Awake() override;

private:
    Coroutine TalkLine(std::string line);
    void MarkUnitWaiting();

    TweenHandle talkTweener;
    CoroutineHandle talkAction;
    bool isJump = false;
    // Frames (Time::frameCount) of the cover's last press, of the current line's appearing and
    // of its being whole; kNever while it has not.
    static constexpr int kNever = std::numeric_limits<int>::max();
    int pressFrame_ = -1;
    int lineFrame_ = kNever;
    int wholeFrame_ = kNever;
    std::vector<std::string> talkList;
    std::vector<SoundClip> audioClipList;
    SoundClip currentAudioClip;
    // The step whose lines are being shown: its unit is the one that waits once they end, even
    // when the tutorial has moved on meanwhile.
    GuideManager::Step talkStep = GuideManager::Step::UnlockFirstField;
};
