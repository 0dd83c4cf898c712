#pragma once

#include "economy/BuffUnit.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"

class Button;
class GameObject;
class GuideUIUnitController;
class Image;
class Text;
class Transform;

// One offer of a shop row: what the buff does, its price, the effect's icon and value badge,
// the target field's animal (or the all-fields marker), and the button that buys it.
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
    // The tutorial's hand, shown only on the offer of the first field's automatic production
    // (the shop step asks for it); its stage decides frame by frame.
    Ref<GameObject> guideHint;
    Ref<GuideUIUnitController> guideHintStage;  // the hand's stage
    BuffUnitPtr buffUnit;

    void Init(BuffUnitPtr unit);
    void Reflash();
    void BuyButton();

    GameObject* animal() const { return animal_.Get(); }

private:
    void ShowAnimal();

    Ref<GameObject> animal_;
};
