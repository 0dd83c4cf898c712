#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/SingletonComponent.h"
#include "economy/BuffUnit.h"
#include "platform/engine/object/Ref.h"

class NPCController;

// The farm helper's word once the tutorial has said its piece: from the visitor step on, whenever
// the tutorial itself has nothing to say or point at, the helper names the next thing worth doing
// and a hand points at the button for it, one thing at a time. Most worth first: the sale once it
// at least doubles the seeds, a walking visitor to invite while a post is free and a video is
// ready, a field's automatic production, the next field, a profit or speed offer of the coin
// shop, and animals bought by the batch with 最大.
//
// Never over a busy player: nothing shows while a finger is down (or just lifted), while a panel,
// a popup, an ad or the tutorial's talk is up, nor in the upgrade mode unless it is about
// animals. A hint that leads through the shop or the upgrade mode follows the player in, its hand
// on the next button to press. A hint left alone on screen for half a minute rests for three.
class GuideHintManager : public SingletonComponent<GuideHintManager> {
public:
    // The member names are the content table's kinds (guide_hints.json).
    enum class Hint { None, Sell, Visitor, AutoProduce, UnlockField, Offer, MaxBatch };
    static constexpr int kHintCount = 7;
    // Where the hand stands: the hints' next tap.
    enum class Spot {
        None,
        SellButton,
        ShopButton,
        ShopOffer,
        FieldUnlock,
        UpgradeSwitch,
        MaxButton,
        FieldUpgrade,
        Visitor
    };

    static constexpr float kChooseSeconds = 1.0f;    // real time between looks at the farm
    static constexpr float kCalmSeconds = 0.75f;     // after the finger lifts
    static constexpr float kIgnoredSeconds = 30.0f;  // on screen untouched: the hint rests ...
    static constexpr float kRestSeconds = 180.0f;    // ... this long
    static constexpr int kWorthBatch = 10;  // 最大 is worth a word from this many animals
    // After the welcome-back summary told what automatic production would have paid, it comes
    // first for this long.
    static constexpr float kAwayFirstSeconds = 300.0f;

    // The helper's line per hint, from the content (empty: the hand alone).
    std::array<std::string, kHintCount> lines;

    Hint hint() const { return hint_; }
    Spot spot() const { return spot_; }
    // The field the hint is about (unlock, batch, automatic production), else -1.
    int field() const { return field_; }
    // The coin shop's offer the hint is about, if any.
    const BuffUnit* offer() const { return offer_.get(); }
    NPCController* visitor() const;
    // The visitor pointed at walks the front of the farm, clear of the fields' panes: the hand
    // follows it there (elsewhere the line alone tells of it).
    bool VisitorOnFront() const;
    // What the helper says now: empty while nothing is pointed at or a panel is up (the line
    // lives on the farm's screen, under the panels).
    std::string_view line() const;

    // The hand at this spot (for this field, when it is a field's) is the one to show now.
    static bool PointsAt(Spot spot, int field = -1);
    // The hint is about buying this coin-shop offer.
    static bool PointsAtOffer(const BuffUnit* unit);
    // The hint is about something in the coin shop (its red dot lights for it).
    static bool PointsIntoShop();
    // The welcome-back summary told what the hours away would have paid with the automatic
    // production the player lacks: that comes first for a while.
    static void AfterAway();

    static std::string_view HintName(Hint hint);
    static std::optional<Hint> HintFromName(std::string_view name);

protected:
    void Update() override;

private:
    // Whether the tutorial leaves the word to the hints (it is past its shop step and neither
    // talks nor points at anything).
    static bool TutorialLetsHint();
    // A panel, a popup, an ad, the start screen or the new farm's cover is up; `shop` and
    // `sell` say whether the one up is that panel.
    static bool PanelUp(bool& shop, bool& sell);
    void Choose(float now);
    bool ChooseSale();
    bool ChooseVisitor();
    bool ChooseShopOffer(bool automatic);
    bool ChooseField();
    bool ChooseBatch();
    Spot Place(bool shopOpen, bool sellOpen) const;

    Hint hint_ = Hint::None;
    Spot spot_ = Spot::None;
    int field_ = -1;
    BuffUnitPtr offer_;
    Ref<NPCController> visitor_;
    bool panelUp_ = false;
    float nextChoose_ = 0.0f;
    float calmFrom_ = 0.0f;
    float shownSeconds_ = 0.0f;  // the current hint, on screen with its hand where it is
    Spot lastSpot_ = Spot::None;
    std::array<float, kHintCount> restUntil_{};
    float awayFirstUntil_ = -1.0f;  // real time
};
