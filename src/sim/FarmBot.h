#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "scene/FarmConfig.h"
#include "sim/SimOptions.h"
#include "sim/SimRecorder.h"

class BuffUnit;
class FieldData;
class FieldGroupManager;
class HeadlessRunner;

// The simulator's player. It looks at the farm through the game's own figures (what the screens
// show: coins, prices, which panels are open) and acts only as a player does, through the
// pointer on named elements: swipes over the coin marks, the lock panes' buttons, the upgrade
// mode and its panes, the shop's pay buttons, the sale, and the dialogues in its way. One action
// at a time; the frames it takes run before the next one.
//
// greedy: the next field as soon as it is affordable, else the shop's first offer, else the
// cheapest next animal; seed offers while a seed stays; sells when the sale at least doubles the
// seeds the farm began with.
// patient: saves for the purchase that adds the most income per coin (a field, an animal batch
// to the next level or one, the shop's first offer); sells when the sale brings twice the
// seeds the farm began with.
// idle and casual: play like greedy while the simulation has the game open.
// All three invite a walking visitor onto a free buff post by a reward video once the tutorial
// lets visitors come (a tap on the visitor, then its dialogue's video button, watched to its end),
// and open the gift balloon's party by its video once it floats in.
class FarmBot {
public:
    FarmBot(HeadlessRunner& run, const SimOptions& options, SimRecorder& recorder);

    // One turn, after a frame: `now` is the timeline (wall-clock seconds since the start),
    // `active` the same without the hours away.
    void Step(double now, double active);
    // The scene was built again (a sale, or the idle player coming back): forget what was seen.
    void SceneReloaded();

    // Taps the bot meant to make but could not (an element missing or covered), and purchases it
    // tapped for that did not happen.
    int blockedTaps() const { return blockedTaps_; }
    // Between actions: no input of its own still to come.
    bool ready() const { return busyFrames_ == 0; }
    // The farm cycle it plays: 1 until its first sale.
    int cycle() const { return cycle_; }
    int missedPurchases() const { return missedPurchases_; }
    // Swipes over the coin marks that collected nothing (the marks were not where they were).
    int missedSwipes() const { return missedSwipes_; }

    // The dialogues the bot closes when they stand in its way, by element name: the privacy
    // notice, the start screen, the message box, the tutorial's talk (its cover: a tap completes
    // the line, the next moves on), the welcome-back summary (its reward video first).
    static const std::array<std::string_view, 6>& DialogueButtons();

private:
    enum class Kind { None, Unlock, Animal, CoinOffer, SeedOffer, Sell };
    struct Choice {
        Kind kind = Kind::None;
        int field = -1;
        std::string price;  // decimal; coins (seeds for a seed offer)
        std::string what;
        bool toNextLevel = false;  // animals: the batch up to the next level, else one
    };
    struct Pending {  // a purchase tapped, checked on the next turn
        std::function<bool()> happened;
        std::string what;
        std::string price;
        bool selling = false;
    };

    bool Tap(std::string_view path, int frames);
    // The shop's row slid back to its start by a finger, when its first offer is off screen.
    bool SlideRowBack(std::string_view row);
    bool DismissDialogues(double now);
    bool CloseAd();
    bool Collect();
    bool LeaveModes();
    void CheckPending(double now, double active);
    void WatchCamera();
    void CheckSwipe();
    Choice Next();
    Choice Greedy();
    Choice Patient();
    bool InviteVisitor(double now, double active);
    bool OpenGift(double now);
    bool VideoWanted(double now) const;
    bool WantsToSell(int factor) const;
    static bool SeedsToSpare(const BuffUnit& offer);
    bool Act(const Choice& choice);

    HeadlessRunner& run_;
    SimOptions options_;
    SimRecorder& recorder_;
    int busyFrames_ = 0;
    double nextThink_ = 0.0;
    bool keepGoing_ = false;  // it just acted: look again as soon as the frames are done
    double lastCollect_ = -1e9;
    bool lookForDialogues_ = true;
    int cycle_ = 1;
    std::string cycleSeeds_ = "0";  // the seeds held when this farm began
    Pending pending_;
    bool hasPending_ = false;
    // A visitor being invited: when its dialogue opened, and the guests before the video.
    double nextVisitorLook_ = 0.0;
    double inviteStart_ = -1.0;
    int guestsBefore_ = -1;
    // The gift balloon: when the bot last looked for it, and when it tapped its box.
    double nextGiftLook_ = 0.0;
    double lastVideo_ = -1e9;  // when the bot last chose a reward video
    double giftTapped_ = -1.0;
    // Dialogues are looked for until then (a tutorial step begins with its talk).
    double watchDialoguesUntil_ = 0.0;
    double nextTalkLook_ = 0.0;
    int lastStep_ = -1;
    int blockedTaps_ = 0;
    int missedPurchases_ = 0;
    int missedSwipes_ = 0;
    // The total coins before the last swipe, checked on the next turn.
    std::string totalBeforeSwipe_;
    bool swiping_ = false;
    // Where the camera stood when the places were found, where it stood at the last turn, and
    // whether it stands where the places were found now.
    glm::vec3 cameraPosition_{0.0f};
    glm::quat cameraRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 lastPosition_{0.0f};
    glm::quat lastRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool cameraAtPlaces_ = false;
    // Where the elements it tapped stand on the screen, by name (found once per scene).
    std::unordered_map<std::string, glm::vec2> places_;
    // Where each field's coin mark sits on the screen, found once per scene by name.
    std::array<glm::vec2, FarmConfig::kFieldCount> markPoints_{};
    std::array<bool, FarmConfig::kFieldCount> markKnown_{};
};
