#include "ui/GuidePanel.h"

#include "platform/engine/l10n/Localization.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UITweens.h"
#include "platform/engine/ui/UIView.h"
#include "ui/GameCanvas.h"
#include "world/AutoLocalization.h"
#include "world/SoundManager.h"

void GuidePanel::Awake() {
    if (uiView == nullptr) {
        uiView = GetComponent<UIView>();
    }
}

void GuidePanel::Show(GuideManager::Step step, const std::vector<std::string>& tList,
                      const std::vector<SoundClip>& clipList) {
    GameCanvas* canvas = GameCanvas::Instance();
    if (canvas == nullptr || !canvas->guidePanel) {
        return;
    }
    GuidePanel& panel = *canvas->guidePanel;
    // Opened before ShowNextTalk, so that TalkLine finds the show animation running and waits for
    // it.
    panel.Show();
    panel.talkStep = step;
    panel.talkList = tList;
    panel.audioClipList = clipList;
    panel.isJump = false;
    panel.ShowNextTalk();
}

bool GuidePanel::IsOpen() {
    GameCanvas* canvas = GameCanvas::Instance();
    return canvas != nullptr && canvas->guidePanel &&
           canvas->guidePanel->gameObject().activeInHierarchy();
}

void GuidePanel::Show() {
    gameObject().SetActive(true);
    if (uiView != nullptr) {
        uiView->Show(true);
    }
}

void GuidePanel::Hide() {
    if (uiView != nullptr) {
        uiView->Hide(true);
    } else {
        gameObject().SetActive(false);
    }
}

void GuidePanel::ShowNextTalk() {
    // A step given no lines at all also ends here at once, with its unit set to waiting.
    if (talkList.empty()) {
        MarkUnitWaiting();
        Hide();
        return;
    }
    std::string line = std::move(talkList.front());
    talkList.erase(talkList.begin());
    currentAudioClip = SoundClip();
    // Clips pair with lines by position. With three lines and two clips the third line is silent,
    // because the current clip was cleared just above.
    if (!audioClipList.empty()) {
        currentAudioClip = std::move(audioClipList.front());
        audioClipList.erase(audioClipList.begin());
    }
    // Two coroutines typing at once would both write into talkText.
    if (talkAction) {
        StopCoroutine(talkAction);
    }
    talkAction = StartCoroutine(TalkLine(std::move(line)));
}

void GuidePanel::MarkUnitWaiting() {
    GuideManager* guide = GuideManager::Instance();
    if (guide == nullptr) {
        return;
    }
    // The unit of the lines just shown, not the current step's: the tutorial may have moved on
    // while they were read, and the next step's unit has its own lines still to say. A unit
    // already finished stays finished.
    for (GuideManager::GuideUnit& unit : guide->unitList) {
        if (unit.step == talkStep) {
            if (unit.unitStep() == GuideManager::GuideUnitStep::Talking) {
                unit.SetUnitStep(GuideManager::GuideUnitStep::WaitingDo);
            }
            return;
        }
    }
}

Coroutine GuidePanel::TalkLine(std::string line) {
    // A tap while the next line waits to begin must not skip it unseen.
    isJump = false;
    talkTweener.Kill();
    if (talkText) {
        AutoLocalization::Show(*talkText, LocalText());
        talkText->gameObject().SetActive(false);
    }
    while (uiView != nullptr && uiView->IsShowAnimationRunning()) {
        co_await EndOfFrame{};
    }
    co_await RealSeconds{kPauseSeconds};
    if (talkText) {
        talkText->gameObject().SetActive(true);
    }
    isJump = false;
    // The line is a key of the text tables (its Chinese), typed as long as the Chinese takes.
    float t = static_cast<float>(RichText::CodePointCount(line)) / kCharsPerSecond;
    if (talkText) {
        talkTweener = UITweens::Typewriter(*talkText, std::string(Localization::GetText(line)), t)
                          .SetEase(Ease::Linear);
    }
    if (currentAudioClip) {
        SoundManager::Play(currentAudioClip);
    }
    while (t > 0.0f && !isJump) {
        t -= Time::deltaTime();
        co_await EndOfFrame{};
    }
    talkTweener.Kill();
    isJump = true;
    if (talkText) {
        AutoLocalization::Show(*talkText, LocalText(line));
    }
}

void GuidePanel::TouchCoverButton() {
    if (isJump) {
        ShowNextTalk();
    } else {
        isJump = true;
    }
}
