/*
 * Plays the farm scene with a bot, frame by frame, until the asked hours of timeline are used up.
 * A turn of the loop runs one engine frame, lets the bot act, then compares the tutorial step,
 * open fields, party and goals with what the frame before left, so that changes become events in
 * the recorder. Timeline seconds come from the runner's clock and include the time away; active
 * seconds leave it out; the steady clock measures the real cost. The helpers read the managers'
 * current instances, so they follow a scene reload without being told.
 */
#include "sim/Simulation.h"

#include <chrono>
#include <cstdint>

#include "economy/DataManager.h"
#include "economy/FieldData.h"
#include "economy/FieldGroupManager.h"
#include "economy/PlayerDataManager.h"
#include "events/GiftBalloonManager.h"
#include "events/GuideManager.h"
#include "numbers/AmountText.h"
#include "numbers/StringMath.h"
#include "platform/engine/Log.h"
#include "platform/engine/time/SystemClock.h"
#include "platform/engine/ui/UIView.h"
#include "platform/headless/HeadlessRunner.h"
#include "scene/FarmScene.h"
#include "sim/FarmBot.h"
#include "sim/KeptSave.h"
#include "ui/GameCanvas.h"
#include "ui/SettingsPanel.h"
#include "ui/ShopPanel.h"
#include "ui/StartPanel.h"

namespace {

using Step = GuideManager::Step;

// Needs a live field group: the instance is not checked here, but Run skips the frame without one
// before it tests the goals. An index past the list throws.
FieldData& Field(int i) {
    return FieldGroupManager::Instance()->fieldDataList.at(static_cast<std::size_t>(i));
}

// Looks at the coins held now, not at those ever earned, so a purchase can make a condition fail
// again.
bool CoinsAtLeast(const char* amount) {
    return StringMath::CompareTwoStringNum(PlayerDataManager::PlayerCoins(), amount) >= 0;
}

// A missing canvas, panel or view counts as not shown.
bool ShopShown() {
    GameCanvas* canvas = GameCanvas::Instance();
    return canvas != nullptr && canvas->shopPanel && canvas->shopPanel->view != nullptr &&
           canvas->shopPanel->view->IsShown();
}

// The tutorial's conditions for moving on from each step, in its order: a goal is met when the
// tutorial, following this player, would reach the step it names.
struct GoalCheck {
    Step reaches;
    bool (*met)();
};
// The order matters: Run tests an entry once those before it are met, and result.goals uses the
// same indices.
const GoalCheck kGoals[] = {
    {Step::GetFirstCoin, [] { return Field(0).IsOpen() && Field(0).haveCoin(); }},
    {Step::UpgradeFirst, [] { return CoinsAtLeast("10"); }},
    {Step::UnlockSecondField, [] { return CoinsAtLeast("60"); }},
    {Step::Shop, [] { return CoinsAtLeast("200"); }},
    {Step::Npc, [] { return Field(0).IsAutoProduce() && !ShopShown(); }},
    {Step::Party, [] { return Field(2).IsOpen(); }},
    {Step::SellAnimal, [] { return Field(5).IsOpen(); }},
    {Step::SecondRound, [] { return PlayerDataManager::HaveSeed(); }},
};

}  // namespace

Simulation::Result Simulation::Run(const FarmConfig& config, const SimOptions& options,
                                   const ProgressFn& progress) {
    Result result;
    SimRecorder& recorder = result.recorder;
    const auto wallStart = std::chrono::steady_clock::now();

    HeadlessOptions headless;
    headless.frameSeconds = options.frameSeconds;
    headless.seed = options.seed;
    HeadlessRunner run(headless);  // a scratch save: its own in-memory store
    // Written before the scene loads, so that the scene's start already finds the notation in the
    // store.
    run.store().SetString(SettingsPanel::kNotationKey, AmountText::Name(options.notation));
    // Both of these are static and would carry over from an earlier play in the same process.
    StartPanel::isFirst = true;
    GuideManager::ForgetCachedStep();
    run.LoadScene("Farm", [&config](Scene& scene) { FarmScene::Build(scene, config); });

    FarmBot bot(run, options, recorder);
    const std::int64_t startTicks = run.clock().UtcNowTicks();
    const double total = options.hours * 3600.0;
    // A tick is 100 ns, so 25,000,000 ticks since the start read as 2.5 s. Clock jumps are
    // included.
    auto timeline = [&] {
        return static_cast<double>(run.clock().UtcNowTicks() - startTicks) / 1e7;
    };

    // Filled in up front, so that goals not met stay in the result with their negative time.
    for (const GoalCheck& goal : kGoals) {
        result.goals.push_back({std::string(GuideManager::StepName(goal.reaches)), -1.0});
    }
    std::size_t nextGoal = 0;
    double away = 0.0;  // timeline seconds with the game closed
    double visitStart = 0.0;
    double nextSample = 0.0;
    double nextProgress = 0.0;
    // -1 marks that no step was seen yet: the step the play starts in is not recorded as a change.
    int lastStep = -1;
    bool inParty = false;
    FieldGroupManager* lastGroup = nullptr;
    std::array<bool, FarmConfig::kFieldCount> open{};

    for (double now = 0.0; now < total; now = timeline()) {
        run.RunFrame();
        ++result.frames;
        now = timeline();
        const double active = now - away;
        FieldGroupManager* group = FieldGroupManager::Instance();
        if (group == nullptr) {
            continue;
        }
        // A different group object means that the scene was loaded anew; the bot hears of it
        // before its next turn.
        if (group != lastGroup) {
            lastGroup = group;
            bot.SceneReloaded();
        }
        const auto botStart = std::chrono::steady_clock::now();
        bot.Step(now, active);

        // What happened this frame.
        const int step = static_cast<int>(GuideManager::CurrentStep());
        if (step != lastStep) {
            if (lastStep >= 0) {
                recorder.AddEvent({now, active, SimRecorder::EventKind::TutorialStep,
                                   std::string(GuideManager::StepName(static_cast<Step>(step))), "",
                                   bot.cycle()});
            }
            lastStep = step;
        }
        int openFields = 0;
        for (int i = 0; i < FarmConfig::kFieldCount; ++i) {
            const bool isOpen = group->fieldDataList[static_cast<std::size_t>(i)].IsOpen();
            openFields += isOpen ? 1 : 0;
            // Fires on the change from closed to open. A new farm clears the flags of its closed
            // fields, so the same field is recorded again in a later cycle.
            if (isOpen && !open[static_cast<std::size_t>(i)]) {
                recorder.AddEvent(
                    {now, active, SimRecorder::EventKind::Field, "field " + std::to_string(i),
                     group->fieldDataList[static_cast<std::size_t>(i)].unLockPriceNumber(),
                     bot.cycle()});
            }
            open[static_cast<std::size_t>(i)] = isOpen;
        }
        const bool party = GiftBalloonManager::IsParty();
        if (party && !inParty) {
            recorder.AddEvent(
                {now, active, SimRecorder::EventKind::Party, "party", "", bot.cycle()});
        }
        inParty = party;
        // A loop, since one frame can meet several goals: with UpgradeFirst next and coins going
        // from 5 to 250, the marks 10, 60 and 200 are all passed and get the same time.
        while (nextGoal < result.goals.size() && kGoals[nextGoal].met()) {
            result.goals[nextGoal].time = now;
            recorder.AddEvent({now, active, SimRecorder::EventKind::Goal,
                               result.goals[nextGoal].name, "", bot.cycle()});
            ++nextGoal;
        }
        // The next sample is counted from now, not from when this one was due: after a jump of
        // hours there is one sample, not a burst to catch up.
        if (now >= nextSample) {
            nextSample = now + options.sampleSeconds;
            SimRecorder::Sample sample;
            sample.time = now;
            sample.coins = PlayerDataManager::PlayerCoins();
            sample.totalCoins = DataManager::CurrentTotalCoins();
            sample.seeds = PlayerDataManager::PlayerSeeds();
            sample.speed = SimRecorder::Amount::FromMark(group->produceSpeedMarkNumber());
            sample.openFields = openFields;
            sample.tutorialStep = step;
            sample.cycle = bot.cycle();
            recorder.AddSample(std::move(sample));
        }
        if (progress && now >= nextProgress) {
            nextProgress = now + 60.0;
            progress({now, total, AmountText::Show(PlayerDataManager::PlayerCoins()),
                      AmountText::Show(PlayerDataManager::PlayerSeeds()), openFields, bot.cycle()});
        }

        result.botSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - botStart).count();

        // The idle and the casual player close the game after a visit and open it again later:
        // the clock pays the time away on the first frame of the new start.
        if (options.Visits() && now - visitStart >= options.VisitSeconds() && bot.ready()) {
            // The last absence is cut to what is left: at 7000 s of 7200 an absence of 28,800 s
            // becomes 200 s, and the loop ends there.
            const double gone = std::min(options.AwaySeconds(), total - now);
            if (gone <= 0.0) {
                break;
            }
            run.JumpWallClock(gone);
            // The jump is added to both the timeline and the time away, so active time stands
            // still across it.
            away += gone;
            // Read after the jump, or the absence would count towards the next visit's length.
            visitStart = timeline();
            StartPanel::isFirst = true;
            run.ReloadScene();
        }
    }
    result.timeline = timeline();
    result.active = result.timeline - away;
    result.blockedTaps = bot.blockedTaps();
    result.missedPurchases = bot.missedPurchases();
    result.missedSwipes = bot.missedSwipes();
    // Shut down before the store is copied, so that anything written on the way out is in the kept
    // save.
    run.engine().Shutdown();
    if (!options.keepSave.empty()) {
        // Ticks to milliseconds. The difference passed on is what moves the simulated clock's
        // present to the real one.
        const std::int64_t simulatedMs = run.clock().UtcNowTicks() / 10'000;
        const std::int64_t realMs = SystemClock().UtcNowTicks() / 10'000;
        KeptSave::Write(run.store(), realMs - simulatedMs, options.keepSave, result.keepSaveError);
    }
    result.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return result;
}
