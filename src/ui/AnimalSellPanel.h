#pragma once

#include <string>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"

class Button;
class Text;
class UIView;

// Selling all animals: tells how many seeds the coins earned in this farm would bring and the
// output bonus they give, and on the player's word turns the coins into seeds and starts the
// next farm behind the cover. A sale that would bring no seed is not offered: the button
// stays off and says how many coins the farm must still earn (the fields may earn them while
// the panel is open, so it looks again now and then).
class AnimalSellPanel : public Component {
public:
    UIView* uiView = nullptr;
    Ref<Text> seedText;
    Ref<Text> valuePerText;
    Ref<Button> sellButton;
    Ref<Text> sellText;  // the button's caption: 出售, or what is still needed

    static constexpr const char* kSellCountKey = "SellAll";
    // "还差{0}金币": the coins this farm must still earn before a sale brings a seed.
    static constexpr const char* kNeedMoreText = "还差{0}金币";
    static constexpr const char* kSellText = "出售";
    static constexpr float kRecheckSeconds = 0.5f;  // real time, while the sale does not pay
    // The copy of the save kept just before each sale: <save>.before-sale.
    static constexpr const char* kBeforeSaleCopy = "before-sale";

    void Show();
    void Hide();
    void SellButton();
    void SellAllCoin();

    // The coins this farm must still earn before selling brings a seed ("0" once it does).
    static std::string CoinsStillNeeded();

protected:
    void Awake() override;
    void Update() override;

private:
    // Writes the sell button for the sale as it stands; true when it pays.
    bool ReflashSellButton();

    bool pays_ = false;
    float recheckIn_ = 0.0f;
    std::string shownLanguage_;  // the language the caption is in
};
