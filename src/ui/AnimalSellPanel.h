#pragma once

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"

class Text;
class UIView;

// Selling all animals: tells how many seeds the coins earned in this farm would bring and the
// output bonus they give, and on the player's word turns the coins into seeds and starts the
// next farm behind the cover.
class AnimalSellPanel : public Component {
public:
    UIView* uiView = nullptr;
    Ref<Text> seedText;
    Ref<Text> valuePerText;

    static constexpr const char* kSellCountKey = "SellAll";
    // The copy of the save kept just before each sale: <save>.before-sale.
    static constexpr const char* kBeforeSaleCopy = "before-sale";

    void Show();
    void Hide();
    void SellButton();
    void SellAllCoin();

protected:
    void Awake() override;
};
