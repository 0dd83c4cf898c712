#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "economy/PlayerDataManager.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/tween/TweenHandle.h"

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;

// The heads-up display: coins (rewritten when the wallet announces a change), seeds (every
// frame), the automatic income per second (on request), all of them again in a new notation, the
// shop button floating over the shop with its red dot, the sell button once the sixth field is
// open, and the coin icon's pulse.
class GameHudPane : public Component {
public:
    Ref<Image> coinMark;
    Ref<Text> coinText;
    Ref<Text> seedText;
    Ref<Text> speedText;
    Ref<RectTransform> shopButton;
    Ref<GameObject> shopRedPoint;
    Ref<Button> sellAnimalButton;

    void ReflashSpeedUI();
    // The HUD of the current canvas rewrites its speed.
    static void ReflashProduceSpeed();
    void CoinMarkScaleAction();

    // Bound to the HUD's buttons: the shop, the seed help and the sale open their panels.
    void ShopButton();
    void SeedHelpButton();
    void SellAnimalButton();
    void ChangeCameraButton();
    // The gear: opens the settings.
    void SettingsButton();

    static constexpr int kSellFieldIndex = 5;  // the sixth field opens the sale

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    void WriteCoins(const std::string& coins);

    TweenHandle coinMarkTweener;
    Ref<PlayerDataManager> wallet_;
    PlayerDataManager::ListenerId listener_ = 0;
    std::string shownSeeds_;           // the seeds the text was made from
    std::uint32_t notationShown_ = 0;  // the notation the figures were written in
    bool seedsShown_ = false;
    // The buff posts' factor the speed was written with: guests arriving or leaving change it.
    std::string_view shownBuff_ = "1";
};
