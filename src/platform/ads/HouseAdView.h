#pragma once

#include <array>

#include <glm/vec2.hpp>

#include "platform/ads/AdTypes.h"
#include "platform/ads/HouseAdSettings.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"

class Canvas;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Text;

// A house ad on screen: the game's own promotion drawn full-screen over the game on a canvas
// above every other, with the "广告" mark, a countdown, and the buttons a player uses — a reward
// video's skip (from its skip time until its end) and close (at its end), an interstitial's
// close (once its countdown is over), and the call to action. It reads the pointer the overlay
// owns (Input::overlayPointerEvents) and tells the network what was pressed; the network runs
// the ad's time and says when it ends. It survives a scene reload, as an ad over the game does.
class HouseAdView final : public Component {
public:
    // Buttons, as a click finds them.
    enum class Target { None, Close, Skip, Action };

    static constexpr int kSortingOrder = 30000;
    static constexpr glm::vec2 kReferenceSize{1080.0f, 1920.0f};

    // Builds the ad's screen in the scene.
    static HouseAdView& Build(Scene& scene, AdKind kind, const HouseAdSettings& settings);

    AdKind kind() const { return kind_; }
    // What the countdown shows and which buttons are up (as of the last frame's Update).
    int countdown() const { return shownLeft_; }
    bool closeShown() const;
    bool skipShown() const;
    // A button's rectangle (for tests that tap it), nullptr for None.
    RectTransform* ButtonRect(Target target) const;
    // The call to action was pressed: a note inside the ad answers it for a moment (a house
    // ad opens no page: the player is already in the game it promotes).
    void Clicked();
    bool clickNoteShown() const;

    static constexpr const char* kClickNote = "你已经在维尔莫拉农场里啦！";
    static constexpr float kClickNoteSeconds = 2.5f;  // real time

protected:
    void Update() override;

private:
    void Refresh(double seconds, bool completed);
    void FitVideo();
    void Animate(float realTime);
    void HandlePointer();
    Target Hit(const glm::vec2& screen) const;

    AdKind kind_ = AdKind::RewardVideo;
    HouseAdSettings settings_;
    Ref<Canvas> canvas_;
    Ref<Text> countdownText_;
    Ref<Text> hintText_;
    Ref<GameObject> countdown_;
    Ref<GameObject> close_;
    Ref<GameObject> skip_;
    Ref<GameObject> action_;
    Ref<Image> progress_;
    Ref<RectTransform> video_;
    Ref<GameObject> clickNote_;
    Ref<Text> clickNoteText_;
    float clickNoteUntil_ = 0.0f;  // real time
    std::array<Ref<RectTransform>, 3> animals_;
    std::array<glm::vec2, 3> animalHome_{};
    std::array<Ref<RectTransform>, 6> coins_;
    Ref<RectTransform> balloon_;
    int shownLeft_ = -1;
    bool shownCompleted_ = false;
    Target pressed_ = Target::None;
};
