/*
 * Draws a full-screen ad from scene objects and turns taps on it into calls on the network
 * singleton. Build creates the objects and gives the view Refs to the parts that change later; a
 * part the ad kind lacks leaves its Ref empty, and the later code tests for that. Each Update
 * handles pointer events first, then Refresh copies the network's elapsed seconds and completed
 * flag onto the texts, buttons and bar, and Animate moves the video's figures. The view keeps no
 * count of the ad's time: which buttons are up follows from the two values passed to Refresh.
 */
#include "platform/ads/HouseAdView.h"

#include <cmath>
#include <string>

#include "platform/ads/HouseAdNetwork.h"
#include "platform/engine/Color.h"
#include "platform/engine/Input.h"
#include "platform/engine/l10n/Localization.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace {

using glm::vec2;

constexpr Color kWhite = Color::White();
constexpr Color kInk{0.27f, 0.16f, 0.07f, 1.0f};
constexpr Color kGold{1.0f, 0.86f, 0.3f, 1.0f};

// The ad's own texts: the game promoting itself, keys of the game's text tables (an ad is
// built for each show, in the language of the moment).
constexpr const char* kAdMark = "广告";
constexpr const char* kTitle = "维尔莫拉农场";
constexpr const char* kVideoSlogan = "九块田地 · 金币滚滚来";
constexpr const char* kCardSlogan = "开一座自己的农场\n收获满满的金币！";
// Shares one Text with kRewardDone: Refresh swaps the two when the completed flag changes.
constexpr const char* kRewardHint = "观看完整视频即可获得奖励";
constexpr const char* kRewardDone = "奖励已获得，可以关闭了";
constexpr const char* kSkip = "跳过";
constexpr const char* kAction = "立即体验";

// Both anchors are the same point of the parent, so pos is an offset from that point and size is
// the rect's own size, whatever the parent measures.
RectTransform& Rect(Scene& scene, const char* name, Transform& parent, vec2 anchor, vec2 pos,
                    vec2 size) {
    GameObject& go = scene.CreateGameObject(name, &parent);
    RectTransform& rect = go.AddComponent<RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(pos);
    return rect;
}

// For layers that must follow their parent's size: the backdrops, the video scene and the progress
// bar's fill.
RectTransform& Stretch(Scene& scene, const char* name, Transform& parent) {
    GameObject& go = scene.CreateGameObject(name, &parent);
    RectTransform& rect = go.AddComponent<RectTransform>();
    rect.StretchToParent();
    return rect;
}

Image& Picture(RectTransform& rect, const char* sprite, Color color = kWhite) {
    Image& image = rect.gameObject().AddComponent<Image>();
    image.sprite = sprite;
    image.SetColor(color);
    image.raycastTarget = false;  // the overlay hit-tests its own buttons
    return image;
}

// Nine-slice drawing: the border widths keep their size and only the middle stretches, so one
// small sprite serves pills and buttons of different widths.
Image& Sliced(RectTransform& rect, const char* sprite, glm::vec4 border) {
    Image& image = Picture(rect, sprite);
    image.type = Image::Type::Sliced;
    image.border = border;
    return image;
}

// The words are looked up once, here. Of the texts made this way, Refresh later rewrites only the
// countdown and the reward hint.
Text& Words(RectTransform& rect, std::string_view words, int size, Color color) {
    Text& text = rect.gameObject().AddComponent<Text>();
    text.SetText(Localization::GetText(words));
    text.bestFit = true;  // the English runs longer: smaller, never past the pill
    text.SetFontSize(size);
    text.SetColor(color);
    text.alignment = Text::Alignment::MiddleCenter;
    text.horizontalOverflow = Text::HorizontalOverflow::Overflow;
    text.verticalOverflow = Text::VerticalOverflow::Overflow;
    text.raycastTarget = false;
    return text;
}

Text& Label(Scene& scene, const char* name, Transform& parent, vec2 anchor, vec2 pos, vec2 size,
            std::string_view words, int fontSize, Color color) {
    return Words(Rect(scene, name, parent, anchor, pos, size), words, fontSize, color);
}

// A dark see-through pill with white words (the mark, the skip button, the hint).
RectTransform& Pill(Scene& scene, const char* name, Transform& parent, vec2 anchor, vec2 pos,
                    vec2 size, std::string_view words, int fontSize) {
    RectTransform& rect = Rect(scene, name, parent, anchor, pos, size);
    Sliced(rect, "ui_counter", {36, 0, 36, 0});
    // This must stay the pill's first child: Build reaches the hint's Text through GetChild(0).
    // Sliced adds a component, not a child, so it does not shift the index.
    Label(scene, "Text", rect.transform(), vec2(0.5f), {0, 0}, size, words, fontSize, kWhite);
    return rect;
}

RectTransform& ActionButton(Scene& scene, Transform& parent, vec2 anchor, vec2 pos, vec2 size) {
    RectTransform& rect = Rect(scene, "ActionButton", parent, anchor, pos, size);
    Sliced(rect, "ui_button_green", {36, 36, 36, 44});
    Label(scene, "Text", rect.transform(), vec2(0.5f), {0, 6}, size, kAction, 64, kWhite);
    return rect;
}

}  // namespace

// Parts are created from back to front: backdrop, scene, figures, then the controls. The two kinds
// share the root, the countdown and the close button; the rest belongs to one branch or the other.
HouseAdView& HouseAdView::Build(Scene& scene, AdKind kind, const HouseAdSettings& settings) {
    Scene::BuildScope build(scene);
    GameObject& root = scene.CreateGameObject(kind == AdKind::RewardVideo ? "HouseAdRewardVideo"
                                                                          : "HouseAdInterstitial");
    // Marking the root is enough, since every other part of the ad hangs below it.
    scene.DontDestroyOnLoad(root);
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = kSortingOrder;
    // The same numbers as kReferenceSize in the header. The positions and sizes below are in these
    // units, not in screen pixels.
    canvas.referenceResolution = {1080.0f, 1920.0f};
    // Halfway between matching the width and matching the height, so a screen of another shape
    // scales by a blend of both.
    canvas.matchWidthOrHeight = 0.5f;
    HouseAdView& view = root.AddComponent<HouseAdView>();
    view.kind_ = kind;
    // Kept by value: a change to the caller's settings while this ad is up does not alter its
    // lengths or skip time.
    view.settings_ = settings;
    view.canvas_ = canvas;
    Transform& t = root.transform();
    const vec2 top{0.5f, 1.0f};
    const vec2 bottom{0.5f, 0.0f};
    const vec2 topLeft{0.0f, 1.0f};
    const vec2 topRight{1.0f, 1.0f};

    if (kind == AdKind::RewardVideo) {
        // Fully opaque, so the game is hidden behind a video; the interstitial's backdrop below
        // has alpha 0.72 and lets it show through.
        Picture(Stretch(scene, "Backdrop", t), "", Color{0.05f, 0.04f, 0.08f, 1.0f});
        Picture(Stretch(scene, "Video", t), "ad_video_scene");
        // The video's cast: the balloon drifting, coins raining, three animals dancing.
        RectTransform& balloon = Rect(scene, "Balloon", t, vec2(0.5f), {370, 40}, {200, 300});
        Picture(balloon, "balloon");
        // balloon_, coins_ and animals_ are set only in this branch. For an interstitial they stay
        // empty, and Animate then moves nothing.
        view.balloon_ = balloon;
        for (std::size_t i = 0; i < view.coins_.size(); ++i) {
            // The centre is only a starting place: Animate works out both coordinates of each coin
            // anew on every call.
            RectTransform& coin = Rect(scene, "Coin", t, vec2(0.5f), {0, 0}, {84, 84});
            Picture(coin, "icon_coin");
            view.coins_[i] = coin;
        }
        const char* animals[3] = {"animal_chick_happy", "animal_rabbit_happy", "animal_pig_happy"};
        const vec2 homes[3] = {{-300, -470}, {0, -420}, {300, -470}};
        for (std::size_t i = 0; i < 3; ++i) {
            RectTransform& animal = Rect(scene, "Animal", t, vec2(0.5f), homes[i], {300, 300});
            Picture(animal, animals[i]);
            view.animals_[i] = animal;
            // The resting place is kept apart from the rect, because each hop overwrites the
            // rect's position and must be measured from a fixed point.
            view.animalHome_[i] = homes[i];
        }
        RectTransform& title = Rect(scene, "Title", t, top, {0, -420}, {860, 430});
        Picture(title, "title_banner");
        Label(scene, "TitleText", title.transform(), vec2(0.5f), {0, -20}, {760, 150}, kTitle, 92,
              kInk);
        RectTransform& slogan = Rect(scene, "Slogan", t, top, {0, -690}, {760, 110});
        Sliced(slogan, "ui_strip", {36, 36, 36, 36});
        Label(scene, "Text", slogan.transform(), vec2(0.5f), {0, 0}, {700, 100}, kVideoSlogan, 56,
              kGold);

        Pill(scene, "AdMark", t, topLeft, {110, -80}, {140, 70}, kAdMark, 38);
        RectTransform& hint =
            Pill(scene, "RewardHint", t, top, {-70, -80}, {540, 80}, kRewardHint, 38);
        view.hintText_ = hint.transform().GetChild(0).gameObject().GetComponent<Text>();
        RectTransform& skip =
            Pill(scene, "SkipButton", t, topRight, {-230, -80}, {150, 80}, kSkip, 42);
        view.skip_ = skip.gameObject();
        // Starts hidden; Refresh brings it up once the skip time is reached. With the default of 5
        // seconds in a 15 second video it is up from second 5 until completion.
        skip.gameObject().SetActive(false);

        RectTransform& back = Rect(scene, "Progress", t, bottom, {0, 70}, {1000, 30});
        Sliced(back, "ui_bar_bg", {20, 0, 20, 0});
        Image& fill = Picture(Stretch(scene, "Fill", back.transform()), "ui_bar_fill");
        // A filled image is cut off at its fill amount, so Refresh moves the bar with one number
        // from 0 to 1 and never resizes the rect.
        fill.type = Image::Type::Filled;
        fill.fillMethod = Image::FillMethod::Horizontal;
        fill.SetFillAmount(0.0f);
        view.progress_ = fill;
        // Nothing here hides the call to action later, so it can be pressed during the countdown
        // as well as after it.
        view.action_ = ActionButton(scene, t, bottom, {0, 230}, {640, 160}).gameObject();
    } else {
        Picture(Stretch(scene, "Backdrop", t), "", Color{0.0f, 0.0f, 0.0f, 0.72f});
        RectTransform& card = Rect(scene, "Card", t, vec2(0.5f), {0, -20}, {920, 1400});
        Picture(card, "ad_card");
        Transform& c = card.transform();
        Label(scene, "TitleText", c, vec2(0.5f), {0, -100}, {800, 130}, kTitle, 96, kInk);
        Text& slogan =
            Label(scene, "Slogan", c, vec2(0.5f), {0, -290}, {800, 200}, kCardSlogan, 54, kInk);
        slogan.lineSpacing = 1.2f;
        // Parented to the card, not the root: the offset counts from the card's bottom edge, and
        // moving the card takes the button along.
        view.action_ = ActionButton(scene, c, bottom, {0, 150}, {600, 160}).gameObject();
        Pill(scene, "AdMark", c, topLeft, {110, -60}, {140, 70}, kAdMark, 38);
    }

    // The countdown, replaced by the close button when it is over: in the video's top right
    // corner, just above the card's corner.
    const vec2 cornerAnchor = kind == AdKind::RewardVideo ? topRight : vec2(0.5f);
    // The card is 920 by 1400 around (0, -20), so its right edge is at 460 and its top at 680. The
    // 110 high button centred at y 740 begins at 685, clear of the card. Change these numbers
    // together with the card's.
    const vec2 cornerPos = kind == AdKind::RewardVideo ? vec2(-80, -80) : vec2(420, 740);
    RectTransform& timer = Rect(scene, "Countdown", t, cornerAnchor, cornerPos, {110, 110});
    Picture(timer, "ad_timer");
    view.countdownText_ =
        Label(scene, "Text", timer.transform(), vec2(0.5f), {0, 0}, {110, 110}, "", 52, kWhite);
    view.countdown_ = timer.gameObject();
    // Same anchor, position and size as the countdown, so one takes the other's place exactly.
    // Refresh keeps just one of the two active.
    RectTransform& close = Rect(scene, "CloseButton", t, cornerAnchor, cornerPos, {110, 110});
    Picture(close, "ad_close");
    view.close_ = close.gameObject();
    close.gameObject().SetActive(false);
    // Must come after the Refs are set, since Refresh skips empty ones. shownLeft_ starts at -1,
    // which no countdown value equals, so this first call writes the number before any Update
    // runs.
    view.Refresh(0.0, false);
    return view;
}

bool HouseAdView::closeShown() const {
    return close_ && close_->activeSelf();
}

// An interstitial has no skip button, so its empty Ref gives false.
bool HouseAdView::skipShown() const {
    return skip_ && skip_->activeSelf();
}

// Gives the rectangle even while the button is hidden, so a caller that cares must test for that,
// as Hit does. The result is also null for a button this kind of ad lacks, such as Skip on an
// interstitial.
RectTransform* HouseAdView::ButtonRect(Target target) const {
    const Ref<GameObject>* object = target == Target::Close    ? &close_
                                    : target == Target::Skip   ? &skip_
                                    : target == Target::Action ? &action_
                                                               : nullptr;
    return object != nullptr && *object ? (*object)->GetComponent<RectTransform>() : nullptr;
}

void HouseAdView::Update() {
    HouseAdNetwork& network = HouseAdNetwork::Instance();
    // Only the view the network currently names may act. Any other would take the same pointer
    // events and show times that are not its own.
    if (network.view() != this) {
        return;
    }
    // Taps are judged against the buttons the previous Refresh left up, which are the ones the
    // player could see when pressing.
    HandlePointer();
    Refresh(network.showingSeconds(), network.showingCompleted());
    Animate(Time::unscaledTime());
}

void HouseAdView::Refresh(double seconds, bool completed) {
    const bool video = kind_ == AdKind::RewardVideo;
    const double length = video ? settings_.videoSeconds : settings_.interstitialCloseSeconds;
    // Rounded up, so 0 appears only when the time is really over: with a length of 15, second 0
    // shows 15, second 14.2 shows 1 and second 15 shows 0. The lower bound keeps a late completed
    // flag from giving negative numbers.
    const int left = completed ? 0 : std::max(0, static_cast<int>(std::ceil(length - seconds)));
    // Texts change only when what they say changes: a new text is a new picture to draw.
    if (left != shownLeft_) {
        shownLeft_ = left;
        if (countdownText_) {
            countdownText_->SetText(std::to_string(left));
        }
    }
    if (completed != shownCompleted_) {
        shownCompleted_ = completed;
        if (hintText_) {
            hintText_->SetText(Localization::GetText(completed ? kRewardDone : kRewardHint));
        }
    }
    // Equal means the wrong state here, as the countdown should be active exactly while the ad is
    // not completed. SetActive is called only on a change.
    if (countdown_ && countdown_->activeSelf() == completed) {
        countdown_->SetActive(!completed);
    }
    if (close_ && close_->activeSelf() != completed) {
        close_->SetActive(completed);
    }
    // Completion takes the skip button away in the same call that brings up close, so the two are
    // never offered together.
    const bool skip = video && !completed && seconds >= settings_.skipAfterSeconds;
    if (skip_ && skip_->activeSelf() != skip) {
        skip_->SetActive(skip);
    }
    if (progress_) {
        // Second 3 of 15 gives 0.2. Completion sets exactly 1, whatever the last seconds were.
        // Only a reward video has a bar, so an interstitial's length, which may be 0, is never a
        // divisor here.
        progress_->SetFillAmount(completed ? 1.0f : static_cast<float>(seconds / length));
    }
}

void HouseAdView::Animate(float time) {
    // The video's motion, on real time: the animals hop in turn, coins fall and the balloon
    // sways. An interstitial stands still.
    for (std::size_t i = 0; i < animals_.size(); ++i) {
        if (RectTransform* animal = animals_[i].Get()) {
            const float phase = time * 5.0f + static_cast<float>(i) * 2.1f;
            // The absolute value turns the sine into a row of bounces that never go below the
            // ground. The 2.1 offset in the phase keeps the three animals out of step.
            const float hop = std::fabs(std::sin(phase));
            animal->SetAnchoredPosition(animalHome_[i] + vec2(0.0f, hop * 70.0f));
            // On the ground (hop 0) the scale is 1.08 wide and 0.92 high; at the top (hop 1) it is
            // 1 by 1. Width and height always add up to 2.
            const float squash = 1.0f - 0.08f * (1.0f - hop);
            animal->transform().SetLocalScale({2.0f - squash, squash, 1.0f});
        }
    }
    for (std::size_t i = 0; i < coins_.size(); ++i) {
        if (RectTransform* coin = coins_[i].Get()) {
            const float speed = 260.0f + 40.0f * static_cast<float>(i % 3);
            const float y =
                1000.0f - std::fmod(time * speed + static_cast<float>(i) * 330.0f, 2000.0f);
            // Six columns 168 apart run from -420 to 420, each swaying by 30. The height falls
            // from 1000 to -1000 and wraps; at time 0 coin 1 is at 670, and the three speeds break
            // up the rows.
            const float x = -420.0f + static_cast<float>(i) * 168.0f +
                            30.0f * std::sin(time * 2.0f + static_cast<float>(i));
            coin->SetAnchoredPosition({x, y});
        }
    }
    if (RectTransform* balloon = balloon_.Get()) {
        // Sways around the (370, 40) given in Build, so the two places must agree. The unequal
        // rates for x and y keep the path from being a plain back and forth line.
        balloon->SetAnchoredPosition(
            {370.0f + 40.0f * std::sin(time * 0.9f), 40.0f + 30.0f * std::sin(time * 1.3f)});
    }
}

HouseAdView::Target HouseAdView::Hit(const glm::vec2& screen) const {
    // The first match wins, so Close goes before Skip and Skip before Action should their
    // rectangles ever overlap. Hidden buttons are passed over and cannot be pressed.
    for (Target target : {Target::Close, Target::Skip, Target::Action}) {
        RectTransform* rect = ButtonRect(target);
        if (rect != nullptr && rect->gameObject().activeInHierarchy() &&
            rect->ContainsScreenPoint(screen, nullptr)) {
            return target;
        }
    }
    return Target::None;
}

void HouseAdView::HandlePointer() {
    const auto& events = Input::overlayPointerEvents();
    if (events.empty()) {
        return;
    }
    if (canvas_) {
        // Hit compares against laid-out rectangles, so the layout is brought up to date before the
        // first event is tested.
        canvas_->UpdateLayout();
    }
    HouseAdNetwork& network = HouseAdNetwork::Instance();
    for (const PointerEvent& e : events) {
        if (e.button != 0) {
            continue;
        }
        if (e.kind == PointerEvent::Kind::Down) {
            // Held in a member because the release often arrives in a later frame than the press.
            pressed_ = Hit(e.position);
        } else if (e.kind == PointerEvent::Kind::Up) {
            const Target released = Hit(e.position);
            // A press counts only if it ends on the button where it began. Sliding off cancels it,
            // and so does a button that vanishes meanwhile: Skip pressed just before completion is
            // no longer found on release.
            if (released == pressed_) {
                switch (released) {
                    case Target::Close:
                        network.Close();
                        break;
                    case Target::Skip:
                        network.Skip();
                        break;
                    case Target::Action:
                        network.Click();
                        break;
                    case Target::None:
                        break;
                }
            }
            // Cleared on every release, so a second release without a new press matches no button.
            pressed_ = Target::None;
        }
    }
}
