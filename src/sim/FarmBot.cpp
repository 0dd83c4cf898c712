#include "sim/FarmBot.h"

#include <cmath>

#include <cstdlib>
#include <glm/geometric.hpp>
#include <optional>
#include <vector>

#include "economy/BuffUnit.h"
#include "economy/DataManager.h"
#include "economy/FieldData.h"
#include "economy/FieldGroupManager.h"
#include "economy/PlayerDataManager.h"
#include "economy/ShopCoinDataManager.h"
#include "economy/ShopSeedDataManager.h"
#include "events/GiftBalloonManager.h"
#include "events/GuideManager.h"
#include "numbers/StringMath.h"
#include "numbers/StringMathShow.h"
#include "platform/ads/AdTypes.h"
#include "platform/engine/Screen.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/UIQuery.h"
#include "platform/engine/ui/UIView.h"
#include "platform/engine/world/Camera.h"
#include "platform/engine/world/PathFollower.h"
#include "platform/headless/HeadlessRunner.h"
#include "scene/FarmScene.h"
#include "scene/HudLayout.h"
#include "scene/NPCTalkPanelLayout.h"
#include "scene/UpgradeModeLayout.h"
#include "scene/VisitorBuilder.h"
#include "ui/AnimalSellPanel.h"
#include "ui/GameCanvas.h"
#include "ui/NPCTalkPanel.h"
#include "ui/ShopPanel.h"
#include "visitors/NPCBuffGroupManager.h"
#include "visitors/NPCController.h"
#include "visitors/NPCManager.h"
#include "world/CameraController.h"

namespace {

constexpr int kTapFrames = 3;    // down, up, and a frame for the screen to answer
constexpr int kPanelFrames = 4;  // a panel's show or hide animation
constexpr const char* kGuideCover = "guideCover";
constexpr double kCardSeconds = 3.5;  // a full-screen card's close button comes after 3 s

FieldGroupManager* Group() {
    return FieldGroupManager::Instance();
}

bool AtLeast(const std::string& amount, const std::string& price) {
    return StringMath::CompareTwoStringNum(amount, price) >= 0;
}

// An amount as a double, for weighing choices only (never for paying).
double Approx(const std::string& decimal) {
    return decimal.empty() ? 0.0 : std::strtod(decimal.c_str(), nullptr);
}

bool PanelOpen(UIView* view) {
    return view != nullptr && view->IsShown();
}

bool ShopOpen() {
    GameCanvas* canvas = GameCanvas::Instance();
    return canvas != nullptr && canvas->shopPanel && PanelOpen(canvas->shopPanel->view);
}

bool SellPanelOpen() {
    GameCanvas* canvas = GameCanvas::Instance();
    return canvas != nullptr && canvas->animalSellPanel &&
           PanelOpen(canvas->animalSellPanel->uiView);
}

std::string PaneName(int field, const char* element) {
    return "FieldPane" + std::to_string(field) + "/" + element;
}

const BuffUnit* FirstOffer(bool seeds) {
    DataManager* data = DataManager::Instance();
    if (data == nullptr) {
        return nullptr;
    }
    const std::vector<BuffUnitPtr>& list = seeds ? data->shopSeedData->firstTenShopSeedList()
                                                 : data->shopCoinData->firstTenShopCoinList();
    return list.empty() ? nullptr : list.front().get();
}

// Coins a field earns per second as the bot plays it: an automatic field its whole output per
// period, a hand-worked one waits for the bot's next look once its period is over.
double Income(FieldData& field, double reaction, double outputFactor = 1.0,
              double periodFactor = 1.0, bool automatic = false) {
    const double output = Approx(field.produceCoinNumber()) * outputFactor;
    const double period = static_cast<double>(field.produceTime()) * periodFactor;
    const bool isAuto = automatic || field.IsAutoProduce();
    return output / std::max(1e-3, isAuto ? period : period + reaction);
}

}  // namespace

const std::array<std::string_view, 6>& FarmBot::DialogueButtons() {
    static const std::array<std::string_view, 6> names = {
        "okButton",                                 // the privacy notice
        "startButton",                              // the start screen
        "PopUpPanel/closeButton",                   // the message box
        "guideCover",                               // the tutorial's talk
        "welcomeBackPopup/doubleButton",            // the time away paid twice, by a video
        "welcomeBackPopup/welcomeBackCloseButton",  // ... or once, when no video is ready
    };
    return names;
}

FarmBot::FarmBot(HeadlessRunner& run, const SimOptions& options, SimRecorder& recorder)
    : run_(run), options_(options), recorder_(recorder) {}

void FarmBot::SceneReloaded() {
    // The farm's aim (cycleSeeds_) is set by the sale that begins it: coming back to the game
    // (idle, casual) goes on with the same farm.
    markKnown_.fill(false);
    places_.clear();
    busyFrames_ = 0;
    swiping_ = false;  // the wallet starts again after a sale
    lookForDialogues_ = true;
    lastStep_ = -1;  // watch for dialogues a while: a new start greets, the tutorial talks
}

// A tap on the named element. Where it stands is looked up by name the first time in a scene and
// then kept: the screens do not move while the camera stays, and a name lookup walks the whole
// scene. A purchase that does not happen forgets every kept place.
bool FarmBot::Tap(std::string_view path, int frames) {
    const std::string key(path);
    if (const auto known = places_.find(key); cameraAtPlaces_ && known != places_.end()) {
        run_.Tap(known->second);
        busyFrames_ = frames;
        return true;
    }
    const UIQuery::Lookup tapped = run_.TapNamed(path);
    if (!tapped) {
        ++blockedTaps_;
        lookForDialogues_ = true;  // something may be in the way
        return false;
    }
    if (cameraAtPlaces_) {
        places_.insert_or_assign(key, tapped->screen);
    }
    busyFrames_ = frames;
    return true;
}

// The dialogues are looked for when the scene starts and whenever a tap found its element
// missing or covered, or a purchase did not happen.
bool FarmBot::DismissDialogues(double now) {
    const int step = static_cast<int>(GuideManager::CurrentStep());
    if (step != lastStep_) {
        lastStep_ = step;
        // The step's talk comes on a following frame, or once the panels are closed.
        watchDialoguesUntil_ = now + 60.0;
    }
    GuideManager* guide = GuideManager::Instance();
    GuideManager::GuideUnit* unit = guide != nullptr ? guide->currentGuideUnit() : nullptr;
    const bool talkDue =
        unit != nullptr && unit->unitStep() == GuideManager::GuideUnitStep::Talking;
    if (!lookForDialogues_) {
        // Only the tutorial's talk is due: its cover, once a second.
        if (!talkDue || now >= watchDialoguesUntil_ || now < nextTalkLook_) {
            return false;
        }
        nextTalkLook_ = now + 1.0;
        if (!UIQuery::FindTappable(kGuideCover)) {
            return false;
        }
        busyFrames_ = kTapFrames;
        return static_cast<bool>(run_.TapNamed(kGuideCover));
    }
    for (std::string_view name : DialogueButtons()) {
        const bool video = name == "welcomeBackPopup/doubleButton";
        if (video && !VideoWanted(now)) {
            continue;
        }
        if (UIQuery::FindTappable(name)) {
            if (video) {
                lastVideo_ = now;
            }
            const UIQuery::Lookup tapped = run_.TapNamed(name);
            busyFrames_ = kTapFrames;
            return static_cast<bool>(tapped);
        }
    }
    lookForDialogues_ = false;
    return false;
}

// A reward video is watched when one is ready and the last was long enough ago.
bool FarmBot::VideoWanted(double now) const {
    return now - lastVideo_ >= options_.videoEverySeconds && run_.ads().IsRewardVideoReady();
}

// The gift balloon, once the tutorial has brought it: a tap on its box opens the offer, whose
// video starts a party (twenty seconds at double speed, the waiting coins doubled).
bool FarmBot::OpenGift(double now) {
    if (giftTapped_ >= 0.0) {
        if (UIQuery::FindTappable("giftVideoButton")) {
            giftTapped_ = -1.0;
            lastVideo_ = now;
            const UIQuery::Lookup tapped = run_.TapNamed("giftVideoButton");
            busyFrames_ = kTapFrames;
            return static_cast<bool>(tapped);
        }
        if (now - giftTapped_ < 5.0) {
            return true;  // the offer is opening
        }
        giftTapped_ = -1.0;
        nextGiftLook_ = now + 60.0;
        if (UIQuery::FindTappable("giftCloseButton")) {
            (void)run_.TapNamed("giftCloseButton");
            busyFrames_ = kTapFrames;
            return true;
        }
        return false;
    }
    if (GuideManager::CurrentStep() < GuideManager::Step::Party || now < nextGiftLook_ ||
        GiftBalloonManager::IsParty() || !VideoWanted(now)) {
        return false;
    }
    nextGiftLook_ = now + 10.0;
    // The box bobs: it is found where it is now, every time.
    if (!UIQuery::FindTappable("GiftBox") || !run_.TapNamed("GiftBox")) {
        return false;
    }
    busyFrames_ = kTapFrames;
    giftTapped_ = now;
    return true;
}

// An ad on screen is watched as a player watches it: a video to its end (its reward is earned;
// ads run on real time, so the farm goes on meanwhile), a full-screen card until its close
// button comes; then it is closed.
bool FarmBot::CloseAd() {
    HouseAdNetwork& ads = run_.ads();
    if (!ads.IsShowing()) {
        return false;
    }
    const bool over = ads.showingKind() == AdKind::RewardVideo
                          ? ads.showingCompleted()
                          : ads.showingCompleted() || ads.showingSeconds() >= kCardSeconds;
    if (over) {
        ads.Close();
    }
    busyFrames_ = 2;
    return true;
}

// Visitors walk the farm once the tutorial lets them. The bot taps one where the camera shows it
// and nothing of the screens lies over it (a moving figure is tapped where it is, as a finger
// does), waits for its line, and takes the dialogue's video; the guest then sits on a post for
// an hour of double income.
bool FarmBot::InviteVisitor(double now, double active) {
    NPCBuffGroupManager* posts = NPCBuffGroupManager::Instance();
    GameCanvas* canvas = GameCanvas::Instance();
    if (posts == nullptr || canvas == nullptr || !canvas->npcTalkPanel) {
        return false;
    }
    if (guestsBefore_ >= 0 && posts->npcCount > guestsBefore_) {
        recorder_.AddEvent(
            {now, active, SimRecorder::EventKind::Visitor, "visitor invited", "", cycle_});
        guestsBefore_ = -1;
    }
    if (canvas->npcTalkPanel->gameObject().activeInHierarchy()) {
        if (guestsBefore_ < 0 && UIQuery::FindTappable(NPCTalkPanelLayout::kVideoButton)) {
            guestsBefore_ = posts->npcCount;
            lastVideo_ = now;
            return Tap(NPCTalkPanelLayout::kVideoButton, kTapFrames);
        }
        if (now - inviteStart_ > 15.0) {  // no video to offer: let the visitor walk on
            guestsBefore_ = -1;
            return Tap(NPCTalkPanelLayout::kCloseButton, kTapFrames);
        }
        return true;  // the line is still typing: wait
    }
    guestsBefore_ = -1;
    if (GuideManager::CurrentStep() < GuideManager::Step::Npc || now < nextVisitorLook_ ||
        posts->npcCount >= FarmScene::kBuffPosts || !VideoWanted(now)) {
        return false;
    }
    nextVisitorLook_ = now + options_.thinkSeconds;
    CameraController* cameras = CameraController::Instance();
    if (cameras == nullptr || !cameras->worldCamera) {
        return false;
    }
    EventSystem* events = EventSystem::current();
    if (events == nullptr) {
        return false;
    }
    std::vector<NPCController*> visitors;
    run_.scene().FindObjectsOfType(visitors);
    const glm::vec2 screen(static_cast<float>(Screen::width()),
                           static_cast<float>(Screen::height()));
    const float margin = 0.08f * screen.x;
    for (NPCController* visitor : visitors) {
        if (visitor->currentState != NPCController::NPCState::Walk) {
            continue;
        }
        const glm::vec3 chest = visitor->transform().position() +
                                glm::vec3(0.0f, VisitorBuilder::kVisitorScale * 0.5f, 0.0f);
        const glm::vec3 at = cameras->worldCamera->WorldToScreenPoint(chest);
        // Where the camera shows it, and no pane or button over it (a clear touch layer passes
        // taps on to the world): a finger reaches it there.
        if (at.z <= 0.0f || at.x < margin || at.x > screen.x - margin || at.y < margin ||
            at.y > screen.y - margin) {
            continue;
        }
        if (const Graphic* top = events->RaycastTop({at.x, at.y});
            top != nullptr && top->color().a > 0.0f) {
            continue;
        }
        run_.Tap({at.x, at.y});
        busyFrames_ = kTapFrames;
        inviteStart_ = now;
        return true;
    }
    return false;
}

bool FarmBot::SlideRowBack(std::string_view row) {
    const UIQuery::Lookup pane = UIQuery::Find(row);
    if (!pane || UIQuery::Find(std::string(row) + "/offer0/payButton")) {
        return false;  // no row, or its first offer's button is on screen (covered, not away)
    }
    // A slow slide to the right across the row, as a finger does.
    const glm::vec2 at = pane->screen;
    const float width = static_cast<float>(Screen::width());
    run_.Drag({width * 0.1f, at.y}, {width * 0.9f, at.y}, kTapFrames * 4);
    busyFrames_ = kTapFrames * 2;
    return true;
}

bool FarmBot::LeaveModes() {
    if (ShopOpen()) {
        return Tap("ShopPanel/closeButton", kPanelFrames);
    }
    if (SellPanelOpen()) {
        return Tap("AnimalSellPanel/closeButton", kPanelFrames);
    }
    if (Group()->isUpdateMode) {
        return Tap(UpgradeModeLayout::kUpgradeClose, kTapFrames);
    }
    return false;
}

// One swipe over every coin mark that has coins waiting: down on the first, through the
// others, up on the last.
bool FarmBot::Collect() {
    FieldGroupManager* group = Group();
    if (group->isUpdateMode || ShopOpen() || SellPanelOpen()) {
        return false;
    }
    std::vector<glm::vec2> points;
    for (std::size_t i = 0; i < group->fieldDataList.size() && i < markKnown_.size(); ++i) {
        FieldData& field = group->fieldDataList[i];
        if (!field.IsOpen() || !field.haveCoin()) {
            continue;
        }
        if (!markKnown_[i] || !cameraAtPlaces_) {
            const UIQuery::Lookup mark =
                UIQuery::FindTappable(PaneName(static_cast<int>(i), "produceCoinMark"));
            if (!mark) {
                continue;
            }
            markPoints_[i] = mark->screen;
            markKnown_[i] = cameraAtPlaces_;
        }
        points.push_back(markPoints_[i]);
    }
    if (points.empty()) {
        return false;
    }
    totalBeforeSwipe_ = PlayerDataManager::PlayerTotalCoins();
    swiping_ = true;
    run_.PointerDown(points.front(), 1);
    for (std::size_t i = 1; i < points.size(); ++i) {
        run_.PointerMove(points[i], static_cast<int>(i) + 1);
    }
    run_.PointerUp(points.back(), static_cast<int>(points.size()) + 1);
    busyFrames_ = static_cast<int>(points.size()) + 2;
    return true;
}

// The screens follow the camera. While it is away from where the kept places were found (a
// shake, a glide to the balloon) every tap looks its element up by name; once it rests somewhere
// else, the places are found again there.
void FarmBot::WatchCamera() {
    CameraController* cameras = CameraController::Instance();
    if (cameras == nullptr || !cameras->worldCamera) {
        return;
    }
    const Transform& view = cameras->worldCamera->transform();
    const glm::vec3 position = view.position();
    const glm::quat rotation = view.rotation();
    auto same = [](glm::vec3 p1, glm::quat r1, glm::vec3 p2, glm::quat r2) {
        return glm::distance(p1, p2) <= 0.02f && std::abs(glm::dot(r1, r2)) >= 0.99999f;
    };
    const bool resting = same(position, rotation, lastPosition_, lastRotation_);
    lastPosition_ = position;
    lastRotation_ = rotation;
    if (same(position, rotation, cameraPosition_, cameraRotation_)) {
        cameraAtPlaces_ = true;
    } else if (resting) {
        cameraPosition_ = position;
        cameraRotation_ = rotation;
        places_.clear();
        markKnown_.fill(false);
        cameraAtPlaces_ = true;
    } else {
        cameraAtPlaces_ = false;
    }
}

// A swipe that paid nothing into the wallet missed the marks: find them again.
void FarmBot::CheckSwipe() {
    if (!swiping_) {
        return;
    }
    swiping_ = false;
    if (StringMath::CompareTwoStringNum(PlayerDataManager::PlayerTotalCoins(), totalBeforeSwipe_) <=
        0) {
        ++missedSwipes_;
        places_.clear();
        markKnown_.fill(false);
        lookForDialogues_ = true;
    }
}

void FarmBot::CheckPending(double now, double active) {
    if (!hasPending_) {
        return;
    }
    hasPending_ = false;
    if (!pending_.happened()) {
        ++missedPurchases_;
        places_.clear();
        lookForDialogues_ = true;
        return;
    }
    SimRecorder::Event event;
    event.time = now;
    event.active = active;
    event.kind = pending_.selling ? SimRecorder::EventKind::Sale : SimRecorder::EventKind::Purchase;
    event.what = pending_.what;
    event.amount = pending_.price;
    event.cycle = cycle_;
    recorder_.AddEvent(event);
    if (pending_.selling) {
        recorder_.AddSaleSeeds(pending_.price);
    }
    if (pending_.selling) {
        // The new farm, before any seed is spent: it aims at as many again.
        ++cycle_;
        const std::string& seeds = PlayerDataManager::PlayerSeeds();
        cycleSeeds_ = seeds.empty() ? "0" : seeds;
    }
}

// Sells once the sale brings `factor` - 1 times the seeds the farm began with (at least one).
bool FarmBot::WantsToSell(int factor) const {
    const std::string gain = DataManager::CanGetSeedCount();
    if (gain == "0" || !Group()->fieldDataList.at(5).IsOpen()) {
        return false;
    }
    const std::string want = StringMath::GetStringMultiply(cycleSeeds_, std::to_string(factor - 1));
    return AtLeast(gain, want == "0" ? "1" : want);
}

// A seed offer is worth its seeds while one seed stays: any seed at all cuts every production
// period to a third, which no offer of the first rows beats.
bool FarmBot::SeedsToSpare(const BuffUnit& offer) {
    const std::string& seeds = PlayerDataManager::PlayerSeeds();
    const std::optional<std::string> left =
        StringMath::GetStringSub(seeds.empty() ? "0" : seeds, offer.payNumber());
    return left.has_value() && *left != "0";
}

FarmBot::Choice FarmBot::Greedy() {
    FieldGroupManager* group = Group();
    const std::string& coins = PlayerDataManager::PlayerCoins();
    if (WantsToSell(2)) {
        return {Kind::Sell, -1, DataManager::CanGetSeedCount(), "sale"};
    }
    if (const BuffUnit* offer = FirstOffer(true); offer != nullptr && SeedsToSpare(*offer)) {
        return {Kind::SeedOffer, -1, offer->payNumber(), "seed shop: " + offer->describe()};
    }
    for (std::size_t i = 0; i < group->fieldDataList.size(); ++i) {
        FieldData& field = group->fieldDataList[i];
        if (!field.IsOpen()) {
            const std::string price = field.unLockPriceNumber();
            if (AtLeast(coins, price)) {
                return {Kind::Unlock, static_cast<int>(i), price, "field " + std::to_string(i)};
            }
            break;  // the fields open in their order
        }
    }
    if (const BuffUnit* offer = FirstOffer(false);
        offer != nullptr && AtLeast(coins, offer->payNumber())) {
        return {Kind::CoinOffer, -1, offer->payNumber(), "coin shop: " + offer->describe()};
    }
    Choice cheapest;
    for (std::size_t i = 0; i < group->fieldDataList.size(); ++i) {
        FieldData& field = group->fieldDataList[i];
        if (!field.IsOpen()) {
            continue;
        }
        std::string price = StringMathShow::MarkToNumberString(field.GetCurrentSeedPrice());
        if (cheapest.kind == Kind::None ||
            StringMath::CompareTwoStringNum(price, cheapest.price) < 0) {
            cheapest = {Kind::Animal, static_cast<int>(i), std::move(price),
                        "animal for field " + std::to_string(i)};
        }
    }
    if (cheapest.kind != Kind::None && AtLeast(coins, cheapest.price)) {
        return cheapest;
    }
    return {};
}

// The purchase that adds the most income per coin among those within a few minutes of saving
// (SimOptions::patientReachSeconds); nothing else is bought meanwhile.
FarmBot::Choice FarmBot::Patient() {
    FieldGroupManager* group = Group();
    if (WantsToSell(3)) {
        return {Kind::Sell, -1, DataManager::CanGetSeedCount(), "sale"};
    }
    if (const BuffUnit* offer = FirstOffer(true); offer != nullptr && SeedsToSpare(*offer)) {
        return {Kind::SeedOffer, -1, offer->payNumber(), "seed shop: " + offer->describe()};
    }
    const double reaction = options_.thinkSeconds;
    double total = 0.0;
    for (FieldData& field : group->fieldDataList) {
        if (field.IsOpen()) {
            total += Income(field, reaction);
        }
    }
    const double coins = Approx(PlayerDataManager::PlayerCoins());
    const double reach = coins + std::max(total, 1.0) * options_.patientReachSeconds;
    Choice best;
    double bestValue = -1.0;
    auto consider = [&](Choice choice, double gain) {
        const double price = std::max(1.0, Approx(choice.price));
        if (gain <= 0.0 || price > reach) {
            return;
        }
        if (gain / price > bestValue) {
            bestValue = gain / price;
            best = std::move(choice);
        }
    };
    for (std::size_t i = 0; i < group->fieldDataList.size(); ++i) {
        FieldData& field = group->fieldDataList[i];
        const int id = static_cast<int>(i);
        if (!field.IsOpen()) {
            consider({Kind::Unlock, id, field.unLockPriceNumber(), "field " + std::to_string(i)},
                     Income(field, reaction));
            break;
        }
        // One animal: a little more output.
        const double one = Income(field, reaction) / field.SeedCount();
        consider({Kind::Animal, id, StringMathShow::MarkToNumberString(field.GetCurrentSeedPrice()),
                  "animal for field " + std::to_string(i)},
                 one);
        // Animals up to the next level: more output, and the level halves the period.
        const int need = field.GetNextLevelCurrentNeedSeedCount();
        const double count = field.SeedCount();
        const double after = Income(field, reaction, (count + need) / count, 0.5);
        consider(
            {Kind::Animal, id, StringMathShow::MarkToNumberString(field.GetNextLevelNeedPrice()),
             "animals for field " + std::to_string(i)},
            after - Income(field, reaction));
    }
    if (const BuffUnit* offer = FirstOffer(false); offer != nullptr) {
        double gain = 0.0;
        for (std::size_t i = 0; i < group->fieldDataList.size(); ++i) {
            FieldData& field = group->fieldDataList[i];
            const bool target = offer->buffObject == BuffObject::FieldAll ||
                                static_cast<std::size_t>(offer->buffObject) == i;
            if (!field.IsOpen() || !target) {
                continue;
            }
            const double now = Income(field, reaction);
            switch (offer->buffType) {
                case BuffType::AutoProduce:
                    gain += Income(field, reaction, 1.0, 1.0, true) - now;
                    break;
                case BuffType::Profit:
                    gain += now * (std::strtod(offer->buffValue.c_str(), nullptr) - 1.0);
                    break;
                case BuffType::HalfTime:
                    gain += Income(field, reaction, 1.0, 0.5) - now;
                    break;
                default:
                    gain += now * 0.05;  // cheaper animals, more seeds: small but real
                    break;
            }
        }
        consider({Kind::CoinOffer, -1, offer->payNumber(), "coin shop: " + offer->describe()},
                 gain);
    }
    if (best.kind == Kind::None || !AtLeast(PlayerDataManager::PlayerCoins(), best.price)) {
        return {};  // saving up
    }
    return best;
}

FarmBot::Choice FarmBot::Next() {
    return options_.strategy == SimOptions::Strategy::Patient ? Patient() : Greedy();
}

bool FarmBot::Act(const Choice& choice) {
    FieldGroupManager* group = Group();
    switch (choice.kind) {
        case Kind::None:
            return false;
        case Kind::Unlock: {
            if (LeaveModes()) {
                return true;
            }
            if (!Tap(PaneName(choice.field, "unlockButton"), kTapFrames)) {
                return false;
            }
            const int id = choice.field;
            pending_ = {
                [id] { return Group()->fieldDataList.at(static_cast<std::size_t>(id)).IsOpen(); },
                choice.what, choice.price};
            hasPending_ = true;
            return true;
        }
        case Kind::Animal: {
            if (ShopOpen() || SellPanelOpen()) {
                return LeaveModes();
            }
            if (!group->isUpdateMode) {
                return Tap(HudLayout::kUpgradeSwitch, kTapFrames);
            }
            const FieldGroupManager::UpdateType kind =
                choice.toNextLevel ? FieldGroupManager::UpdateType::NextLevel
                                   : FieldGroupManager::UpdateType::One;
            if (group->updateType != kind) {
                return Tap(choice.toNextLevel ? "selectNextLevelButton" : "selectOneButton",
                           kTapFrames);
            }
            FieldData& field = group->fieldDataList.at(static_cast<std::size_t>(choice.field));
            const int before = field.SeedCount();
            if (!Tap(PaneName(choice.field, "upgradeButton"), kTapFrames)) {
                return false;
            }
            const int id = choice.field;
            pending_ = {
                [id, before] {
                    return Group()->fieldDataList.at(static_cast<std::size_t>(id)).SeedCount() >
                           before;
                },
                choice.what, choice.price};
            hasPending_ = true;
            return true;
        }
        case Kind::CoinOffer:
        case Kind::SeedOffer: {
            if (group->isUpdateMode || SellPanelOpen()) {
                return LeaveModes();
            }
            if (!ShopOpen()) {
                return Tap("shopButton", kPanelFrames);
            }
            const BuffUnit* offer = FirstOffer(choice.kind == Kind::SeedOffer);
            if (offer == nullptr) {
                return false;
            }
            const bool seeds = choice.kind == Kind::SeedOffer;
            if (!Tap(seeds ? "seedPane/offer0/payButton" : "coinPane/offer0/payButton",
                     kTapFrames)) {
                // The row was slid along (the helper's hand brings the offer it points at into
                // view): back to its start first.
                return SlideRowBack(seeds ? "seedPane" : "coinPane");
            }
            const BuffUnit* unit = offer;
            pending_ = {[unit] { return unit->haveGet(); }, choice.what, choice.price};
            hasPending_ = true;
            return true;
        }
        case Kind::Sell: {
            if (SellPanelOpen()) {
                const std::string seedsBefore = PlayerDataManager::PlayerSeeds();
                if (!Tap("AnimalSellPanel/sellButton", kPanelFrames * 4)) {
                    return false;
                }
                pending_ = {
                    [seedsBefore] { return PlayerDataManager::PlayerSeeds() != seedsBefore; },
                    choice.what, choice.price, true};
                hasPending_ = true;
                return true;
            }
            if (ShopOpen() || group->isUpdateMode) {
                return LeaveModes();
            }
            return Tap("sellAnimalButton", kPanelFrames);
        }
    }
    return false;
}

void FarmBot::Step(double now, double active) {
    if (busyFrames_ > 0) {
        --busyFrames_;
        return;
    }
    if (Group() == nullptr || (!keepGoing_ && now < nextThink_)) {
        return;  // between scenes, or not looking yet
    }
    nextThink_ = now + options_.thinkSeconds;
    keepGoing_ = false;
    WatchCamera();
    CheckPending(now, active);
    CheckSwipe();
    // Something in the way, or something to buy now: act, and look again once it is done.
    if (CloseAd() || DismissDialogues(now) || (giftTapped_ >= 0.0 && OpenGift(now)) ||
        (NPCManager::TalkPanelOpen() && InviteVisitor(now, active)) || Act(Next())) {
        keepGoing_ = true;
        return;
    }
    // Nothing more to buy: back to the farm (the fields stand still in upgrade mode), and a
    // visitor to invite when one walks by.
    if (LeaveModes() || InviteVisitor(now, active) || OpenGift(now)) {
        keepGoing_ = true;
        return;
    }
    // Coins waiting on the fields: collect them when a hand-worked field waits (its clock
    // stands) or every few looks for the automatic ones.
    bool manualWaiting = false;
    bool anyWaiting = false;
    for (FieldData& field : Group()->fieldDataList) {
        if (field.IsOpen() && field.haveCoin()) {
            anyWaiting = true;
            manualWaiting = manualWaiting || !field.IsAutoProduce();
        }
    }
    if (anyWaiting && (manualWaiting || now - lastCollect_ >= 5.0 * options_.thinkSeconds)) {
        if (Collect()) {
            lastCollect_ = now;
            keepGoing_ = true;
        }
    }
}
