#pragma once

#include <string>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/tween/TweenHandle.h"

class GameObject;
class RectTransform;
class Text;

// The farm helper's card for its hints past the tutorial: the helper and its line on a strip
// above the farm's buttons, typed out when it changes, and a hand that follows a walking visitor
// the helper points at. It takes no taps: the farm under it stays in play. What to say and where
// to point is GuideHintManager's.
class GuideHintPane : public Component {
public:
    static constexpr float kCharsPerSecond = 20.0f;

    Ref<GameObject> card;
    Ref<Text> lineText;
    // The holder of the visitor's hand (the hand taps inside it), placed over the visitor.
    Ref<RectTransform> visitorHand;
    // Above a visitor's feet, in world units: where its chest is.
    float visitorLift = 1.0f;

protected:
    void Update() override;

private:
    std::string shownKey_;  // the content's line on the card (its key in the language tables)
    std::string shownLanguage_;
    TweenHandle typing_;
};
