/*
 * Picks the current hint and works out where its hand stands. Update first lets the tutorial
 * silence everything, then about once a second has Choose try the kinds in order of worth, and on
 * each remaining frame has Place turn the chosen hint into a spot. Keeping the two apart lets the
 * hand follow the player into the shop or the upgrade mode at once, while the look through fields,
 * offers and visitors stays rare. The queries and line() read what the last Update left behind.
 * All times are unscaled, so a faster game does not shorten a rest.
 */
#include "events/GuideHintManager.h"

#include <cmath>
#include <vector>

#include "economy/DataManager.h"
#include "economy/FieldData.h"
#include "economy/FieldGroupManager.h"
#include "economy/PlayerDataManager.h"
#include "economy/ShopCoinDataManager.h"
#include "events/GuideManager.h"
#include "numbers/StringMath.h"
#include "platform/engine/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/world/PathFollower.h"
#include "services/MSDKHelper.h"
#include "ui/AnimalSellPanel.h"
#include "ui/BallonGiftPanel.h"
#include "ui/ChangeScenePane.h"
#include "ui/EffectPanel.h"
#include "ui/GameCanvas.h"
#include "ui/GamePanel.h"
#include "ui/GuidePanel.h"
#include "ui/NPCTalkPanel.h"
#include "ui/PopUpPanel.h"
#include "ui/PrivacePanel.h"
#include "ui/PublicCanvas.h"
#include "ui/SeedHelpPanel.h"
#include "ui/SettingsPanel.h"
#include "ui/ShopPanel.h"
#include "ui/StartPanel.h"
#include "ui/TipPanel.h"
#include "ui/WelcomeBackPanel.h"
#include "visitors/NPCBuffGroupManager.h"
#include "visitors/NPCController.h"
#include "visitors/NPCManager.h"
#include "visitors/NPCWalkPath.h"

namespace {

using Hint = GuideHintManager::Hint;
using Spot = GuideHintManager::Spot;

// Indexed by the value of Hint, so the order here has to follow the enum. The size is fixed by
// kHintCount: a name left out would leave an empty entry at the end, not an error.
constexpr std::array<std::string_view, GuideHintManager::kHintCount> kHintNames = {
    "None", "Sell", "Visitor", "AutoProduce", "UnlockField", "Offer", "MaxBatch",
};

// A panel that is absent counts as down, and so does one whose parent is switched off.
bool Up(const Component* panel) {
    return panel != nullptr && panel->gameObject().activeInHierarchy();
}

// Amounts are decimal strings, so they are compared as numbers; as plain text "9" would beat "10".
// Having exactly the price is enough.
bool CoinsCover(const std::string& price) {
    return StringMath::CompareTwoStringNum(PlayerDataManager::PlayerCoins(), price) >= 0;
}

constexpr std::size_t kSellField = 5;     // the sale comes with the sixth field
constexpr float kVisitorMargin = 160.0f;  // canvas units from the screen's edges

std::size_t Index(Hint hint) {
    return static_cast<std::size_t>(hint);
}

}  // namespace

std::string_view GuideHintManager::HintName(Hint hint) {
    const std::size_t i = Index(hint);
    // A value outside the table gives an empty name instead of a read past its end.
    return i < kHintNames.size() ? kHintNames[i] : std::string_view();
}

std::optional<GuideHintManager::Hint> GuideHintManager::HintFromName(std::string_view name) {
    // Starts at 1, so "None" is refused just like an unknown name, while "Sell" gives the hint
    // with value 1.
    for (std::size_t i = 1; i < kHintNames.size(); ++i) {
        if (kHintNames[i] == name) {
            return static_cast<Hint>(i);
        }
    }
    return std::nullopt;
}

NPCController* GuideHintManager::visitor() const {
    return visitor_.Get();
}

bool GuideHintManager::VisitorOnFront() const {
    const NPCController* walker = visitor_.Get();
    const NPCManager* spawner = NPCManager::Instance();
    // Tied to spot_ and not only to the visitor, so it turns false while a touch or a panel hides
    // the hint, even though visitor_ is still set.
    return spot_ == Spot::Visitor && walker != nullptr && walker->navMesh && spawner != nullptr &&
           spawner->walkPath && spawner->walkPath->OnFrontLeg(walker->navMesh->nextPointIndex());
}

std::string_view GuideHintManager::line() const {
    // The upgrade mode's panes reach down to the card's place: the hand alone leads there.
    const FieldGroupManager* group = FieldGroupManager::Instance();
    // panelUp_ needs its own test: inside the shop the spot is still ShopOffer, yet the line must
    // be empty there.
    if (spot_ == Spot::None || panelUp_ || (group != nullptr && group->isUpdateMode)) {
        return {};
    }
    return lines[Index(hint_)];
}

bool GuideHintManager::PointsAt(Spot spot, int field) {
    const GuideHintManager* self = Instance();
    // A negative field matches whatever field the hint is about; 2 matches only while field_ is 2.
    return self != nullptr && self->spot_ == spot && (field < 0 || self->field_ == field);
}

bool GuideHintManager::PointsAtOffer(const BuffUnit* unit) {
    const GuideHintManager* self = Instance();
    // Compared by address: another unit with the same contents does not match.
    return self != nullptr && unit != nullptr && self->spot_ == Spot::ShopOffer &&
           self->offer_.get() == unit;
}

bool GuideHintManager::PointsIntoShop() {
    const GuideHintManager* self = Instance();
    // Turns false once the shop is open, because Place then moves the spot on to ShopOffer.
    return self != nullptr && self->spot_ == Spot::ShopButton;
}

void GuideHintManager::AfterAway() {
    if (GuideHintManager* self = Instance()) {
        self->awayFirstUntil_ = Time::unscaledTime() + kAwayFirstSeconds;
        // Lifts a rest still running from an ignored hint, which could otherwise use up 180 of the
        // 300 seconds that automatic production comes first.
        self->restUntil_[Index(Hint::AutoProduce)] = 0.0f;
        self->nextChoose_ = 0.0f;  // look at once
    }
}

bool GuideHintManager::TutorialLetsHint() {
    using Step = GuideManager::Step;
    using UnitStep = GuideManager::GuideUnitStep;
    const Step step = GuideManager::CurrentStep();
    // Relies on the order of the Step values: a step declared before Npc keeps the hints off.
    if (step < Step::Npc || GuidePanel::IsOpen()) {
        return false;
    }
    GuideManager* guide = GuideManager::Instance();
    GuideManager::GuideUnit* unit = guide != nullptr ? guide->currentGuideUnit() : nullptr;
    // Without a current unit there is no telling whether the tutorial is talking, so the hints
    // stay silent then too.
    if (unit == nullptr || unit->unitStep() == UnitStep::Talking) {
        return false;
    }
    // The sale's step has a hand of its own on 出售 until the sell panel has been seen.
    return !(step == Step::SellAnimal && unit->unitStep() == UnitStep::WaitingDo);
}

bool GuideHintManager::PanelUp(bool& shop, bool& sell) {
    // Both flags are set before the first return. An ad or a hidden game panel therefore reports
    // neither shop nor sell panel, and Place hides the hint whatever its kind.
    shop = false;
    sell = false;
    if (Input::overlay()) {
        return true;  // an ad
    }
    const GameCanvas* canvas = GameCanvas::Instance();
    if (canvas == nullptr || !Up(canvas->gamePanel.Get())) {
        return true;
    }
    shop = Up(canvas->shopPanel.Get());
    sell = Up(canvas->animalSellPanel.Get());
    if (shop || sell || Up(canvas->startPanel.Get()) || Up(canvas->seedHelpPanel.Get()) ||
        Up(canvas->npcTalkPanel.Get()) || Up(canvas->ballonGiftPanel.Get()) ||
        Up(canvas->settingsPanel.Get()) ||
        (canvas->effectPanel && Up(canvas->effectPanel->changeScenePane.Get()))) {
        return true;
    }
    if (const PublicCanvas* shared = PublicCanvas::Instance()) {
        if (Up(shared->privacePanel.Get()) || Up(shared->popUpPanel.Get()) ||
            Up(shared->tipPanel.Get())) {
            return true;
        }
    }
    const WelcomeBackPanel* summary = WelcomeBackPanel::Instance();
    // A summary that is still pending counts as up, so no hint shows in the moment before it
    // appears.
    return summary != nullptr && (summary->IsShown() || summary->pending());
}

void GuideHintManager::Update() {
    const float now = Time::unscaledTime();
    if (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0)) {
        // Pushed forward on every frame of a press, so the hint stays hidden throughout and a
        // little beyond: a finger lifted at 12.0 keeps it away until 12.75.
        calmFrom_ = now + kCalmSeconds;  // mid-swipe, or just done
    }
    if (!TutorialLetsHint()) {
        // The hint is dropped along with its spot, so once the tutorial falls silent nothing shows
        // until Choose has looked again.
        hint_ = Hint::None;
        spot_ = Spot::None;
        return;
    }
    if (now >= nextChoose_) {
        nextChoose_ = now + kChooseSeconds;
        Choose(now);
    }
    bool shopOpen = false;
    bool sellOpen = false;
    panelUp_ = PanelUp(shopOpen, sellOpen);
    spot_ = now < calmFrom_ ? Spot::None : Place(shopOpen, sellOpen);
    // Only unbroken time on one spot counts towards the 30 seconds. After 20 seconds on the shop
    // button, a touch hides the hint and the count starts again from 0.
    if (spot_ == Spot::None || spot_ != lastSpot_) {
        shownSeconds_ = 0.0f;  // hidden, or the player followed it a step
    } else if ((shownSeconds_ += Time::unscaledDeltaTime()) >= kIgnoredSeconds) {
        // The rest holds for the whole kind, not for one field or offer: ignoring the unlock of
        // one field also silences the next field's for 180 seconds. It is written before hint_ is
        // cleared, since hint_ is the index.
        restUntil_[Index(hint_)] = now + kRestSeconds;
        hint_ = Hint::None;
        spot_ = Spot::None;
        // Makes a choice due on the next frame, so another kind can take over without waiting out
        // the second.
        nextChoose_ = now;
    }
    lastSpot_ = spot_;
}

Spot GuideHintManager::Place(bool shopOpen, bool sellOpen) const {
    const FieldGroupManager* group = FieldGroupManager::Instance();
    const bool upgrading = group != nullptr && group->isUpdateMode;
    // A panel of its own leads the hint on; any other panel, and the upgrade mode for anything
    // but animals, hide it.
    if (panelUp_ && !(shopOpen && (hint_ == Hint::AutoProduce || hint_ == Hint::Offer)) &&
        !(sellOpen && hint_ == Hint::Sell)) {
        return Spot::None;
    }
    if (upgrading && hint_ != Hint::MaxBatch) {
        return Spot::None;
    }
    switch (hint_) {
        case Hint::Sell:
            return sellOpen ? Spot::None : Spot::SellButton;  // the panel is the confirmation
        case Hint::Visitor: {
            const NPCController* walker = visitor_.Get();
            // Checked each frame, as the visitor may stop walking or be gone between two choices.
            return walker != nullptr && walker->currentState == NPCController::NPCState::Walk
                       ? Spot::Visitor
                       : Spot::None;
        }
        case Hint::AutoProduce:
        case Hint::Offer:
            // An offer bought since the last choice loses its hand at once, not only when Choose
            // runs again.
            if (!offer_ || offer_->haveGet()) {
                return Spot::None;
            }
            return shopOpen ? Spot::ShopOffer : Spot::ShopButton;
        case Hint::UnlockField:
            return Spot::FieldUnlock;
        case Hint::MaxBatch:
            // The hand goes from the mode's switch to the 最大 button and then to the field, by what
            // is already set. Past this return group cannot be null, since upgrading is true only
            // with a group.
            if (!upgrading) {
                return Spot::UpgradeSwitch;
            }
            return group->updateType == FieldGroupManager::UpdateType::Max ? Spot::FieldUpgrade
                                                                           : Spot::MaxButton;
        case Hint::None:
            break;
    }
    return Spot::None;
}

void GuideHintManager::Choose(float now) {
    // Remembered so that choosing the same kind again keeps its time on screen; if each look reset
    // it, no hint would ever reach the 30 seconds and rest.
    const Hint before = hint_;
    hint_ = Hint::None;
    // Cleared before the search, so a field, offer or visitor of the previous hint cannot stay
    // attached to a different one.
    field_ = -1;
    offer_.reset();
    visitor_.Reset();
    auto rested = [&](Hint hint) { return now >= restUntil_[Index(hint)]; };
    const bool awayFirst = now < awayFirstUntil_;
    // The chain stops at the first success, so a later kind is tried only when those before it are
    // resting or found nothing. While awayFirst holds, automatic production goes ahead of the
    // sale; after that it takes its usual place behind the visitor.
    const bool found = (awayFirst && rested(Hint::AutoProduce) && ChooseShopOffer(true)) ||
                       (rested(Hint::Sell) && ChooseSale()) ||
                       (rested(Hint::Visitor) && ChooseVisitor()) ||
                       (rested(Hint::AutoProduce) && ChooseShopOffer(true)) ||
                       (rested(Hint::UnlockField) && ChooseField()) ||
                       (rested(Hint::Offer) && ChooseShopOffer(false)) ||
                       (rested(Hint::MaxBatch) && ChooseBatch());
    if (!found) {
        hint_ = Hint::None;
    }
    if (hint_ != before) {
        shownSeconds_ = 0.0f;
    }
}

// The sale once it brings at least as many seeds as the player holds (one at least).
bool GuideHintManager::ChooseSale() {
    FieldGroupManager* group = FieldGroupManager::Instance();
    // The size is tested before the index, as the list may hold fewer than six fields.
    if (group == nullptr || group->fieldDataList.size() <= kSellField ||
        !group->fieldDataList[kSellField].IsOpen()) {
        return false;
    }
    const std::string gain = DataManager::CanGetSeedCount();
    const std::string_view held = PlayerDataManager::HaveSeed()
                                      ? std::string_view(PlayerDataManager::PlayerSeeds())
                                      : std::string_view("1");
    // With 40 seeds held a gain of 40 passes and 39 does not; with none held, a gain of 1 is
    // enough.
    if (gain == "0" || StringMath::CompareTwoStringNum(gain, held) < 0) {
        return false;
    }
    hint_ = Hint::Sell;
    return true;
}

// A visitor walking where the player sees it, while a post is free and a video is ready.
bool GuideHintManager::ChooseVisitor() {
    NPCBuffGroupManager* posts = NPCBuffGroupManager::Instance();
    const MSDKHelper* ads = MSDKHelper::Instance();
    const NPCManager* spawner = NPCManager::Instance();
    if (posts == nullptr || !posts->haveEmpty() || ads == nullptr || !ads->IsRewardLoaded() ||
        spawner == nullptr || !spawner->requirement.canShow()) {
        return false;
    }
    const GameCanvas* canvas = GameCanvas::Instance();
    if (canvas == nullptr || canvas->canvas == nullptr) {
        return false;
    }
    // Well inside the screen: not a figure just coming in or about to leave.
    const glm::vec2 half = canvas->canvas->rectTransform().rect().size * 0.5f;
    // Points are measured from the middle of the canvas. At a width of 1000 units half is 500, so
    // a visitor counts while its x lies between -340 and 340.
    const glm::vec2 inside = half - glm::vec2(kVisitorMargin);
    static std::vector<NPCController*> walkers;  // reused: no allocation once grown
    // The list outlives the call but its pointers may not, so it is emptied before each search and
    // only the chosen visitor is kept, as a Ref.
    walkers.clear();
    scene().FindObjectsOfType(walkers);
    // One on the front of the farm first: the hand can follow it there.
    NPCController* chosen = nullptr;
    for (NPCController* walker : walkers) {
        const glm::vec2 at = canvas->WorldToUIPoint(walker->transform().position());
        if (walker->currentState != NPCController::NPCState::Walk ||
            !walker->gameObject().activeInHierarchy() || std::abs(at.x) >= inside.x ||
            std::abs(at.y) >= inside.y) {
            continue;
        }
        // A walker without a path follower cannot be placed on the front leg and can only be the
        // fallback below.
        if (walker->navMesh && spawner->walkPath &&
            spawner->walkPath->OnFrontLeg(walker->navMesh->nextPointIndex())) {
            chosen = walker;
            break;
        }
        // The first suitable walker elsewhere is held as a fallback while the search goes on for
        // one on the front.
        if (chosen == nullptr) {
            chosen = walker;
        }
    }
    if (chosen != nullptr) {
        hint_ = Hint::Visitor;
        visitor_ = *chosen;
        return true;
    }
    return false;
}

// The first affordable offer of the coin shop's row that is a field's automatic production
// (`automatic`), or else a profit or speed offer.
bool GuideHintManager::ChooseShopOffer(bool automatic) {
    DataManager* economy = DataManager::Instance();
    if (economy == nullptr || !economy->shopCoinData) {
        return false;
    }
    for (const BuffUnitPtr& unit : economy->shopCoinData->firstTenShopCoinList()) {
        const bool kind =
            automatic ? unit->buffType == BuffType::AutoProduce
                      : unit->buffType == BuffType::Profit || unit->buffType == BuffType::HalfTime;
        // The order of the list decides, not the price: the first offer that fits wins, even if a
        // later one costs less.
        if (kind && !unit->haveGet() && CoinsCover(unit->payNumber())) {
            hint_ = automatic ? Hint::AutoProduce : Hint::Offer;
            offer_ = unit;
            // The value of buffObject serves as the field's index, except for FieldAll, which
            // names no single field and becomes -1.
            field_ =
                unit->buffObject == BuffObject::FieldAll ? -1 : static_cast<int>(unit->buffObject);
            return true;
        }
    }
    return false;
}

// The next field, once the coins open it (the fields open in their order).
bool GuideHintManager::ChooseField() {
    FieldGroupManager* group = FieldGroupManager::Instance();
    if (group == nullptr) {
        return false;
    }
    for (std::size_t i = 0; i < group->fieldDataList.size(); ++i) {
        FieldData& field = group->fieldDataList[i];
        if (field.IsOpen()) {
            continue;
        }
        // Ends the search at the first closed field, affordable or not. With fields 0 to 2 open
        // only field 3 is tested, even if the coins would cover a later one.
        if (!CoinsCover(field.unLockPriceNumber())) {
            return false;
        }
        hint_ = Hint::UnlockField;
        field_ = static_cast<int>(i);
        return true;
    }
    return false;
}

// The field where 最大 buys the most animals, when that is worth a word.
bool GuideHintManager::ChooseBatch() {
    FieldGroupManager* group = FieldGroupManager::Instance();
    if (group == nullptr) {
        return false;
    }
    // One below the threshold, so the strict comparison further down first accepts a count of 10.
    // It also keeps the earlier field on a tie: counts of 12, 15 and 15 pick the second.
    int best = kWorthBatch - 1;
    int bestField = -1;
    std::string price;
    for (std::size_t i = 0; i < group->fieldDataList.size(); ++i) {
        FieldData& field = group->fieldDataList[i];
        if (!field.IsOpen()) {
            continue;
        }
        int count = 0;
        // Only the count matters here; the price is filled in because the call returns both, and
        // it is not read.
        field.GetMaxAddIndexAndPrice(count, price);
        if (count > best) {
            best = count;
            bestField = static_cast<int>(i);
        }
    }
    // Still -1 when no open field can take ten animals at once.
    if (bestField < 0) {
        return false;
    }
    hint_ = Hint::MaxBatch;
    field_ = bestField;
    return true;
}
