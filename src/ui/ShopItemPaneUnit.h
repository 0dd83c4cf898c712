#pragma once

#include "economy/BuffUnit.h"
#include "events/GuideRequirement.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"

class Button;
class GameObject;
class Image;
class Text;
class Transform;

// One offer of a shop row: what the buff does, its price, the effect's icon and value badge,
// the target field's animal (or the all-fields marker), and the button that buys it.
//
// Any seed at all cuts every production period to a third, so a seed offer that would spend
// the last seeds says so on the offer, and its button then buys only on a second tap.
class ShopItemPaneUnit : public Component {
public:
    Ref<Transform> animalPoint;
    Ref<Text> describeText;
    Ref<Text> priceText;
    Ref<Image> buffMark;
    Ref<Text> buffValueText;
    Ref<GameObject> allMark;
    Ref<Button> payButton;
    // The animal's picture where its model stands: the model is a world sprite on the "UI"
    // layer, which the overlay canvas does not draw, so the offer shows its picture.
    Ref<Image> animalImage;
    // The tutorial's hand, at the tutorial's stage `guideHintStage` only on the offer of the first
    // field's automatic production (the shop step asks for it); the helper's later hints show it
    // on any offer they point at.
    Ref<GameObject> guideHint;
    GuideRequirement guideHintStage = GuideRequirement::Never();
    // The warning on a seed offer that would spend the last seeds, and its text.
    Ref<GameObject> lastSeedWarning;
    Ref<Text> lastSeedText;
    BuffUnitPtr buffUnit;

    static constexpr const char* kLastSeedText = "买下后种子用光，生产不再加速";
    static constexpr const char* kConfirmText = "再点一次确认购买";

    void Init(BuffUnitPtr unit);
    void Reflash();
    void BuyButton();

    GameObject* animal() const { return animal_.Get(); }
    // Buying this offer now would leave no seed.
    bool SpendsLastSeed() const;

private:
    void ShowAnimal();
    void ShowLastSeedWarning(bool show);

    Ref<GameObject> animal_;
    bool confirming_ = false;  // the first tap on an offer that spends the last seeds came
};
