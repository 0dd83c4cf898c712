#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonComponent.h"
#include "platform/engine/audio/SoundClip.h"

// The tutorial: a current step, saved for good, and per step a unit of spoken guidance with its
// own saved state (talking, waiting for the player, finished). Other parts of the game follow it
// through `GuideRequirement`s. The per-frame flow that moves it forward lives here too.
class GuideManager : public SingletonComponent<GuideManager> {
public:
    // The member names are part of the saved keys ("GuideUnit" + name): never rename them.
    enum class Step {
        UnlockFirstField = 0,
        GetFirstCoin = 1,
        UpgradeFirst = 2,
        UnlockSecondField = 3,
        Shop = 4,
        Npc = 5,
        Party = 6,
        SellAnimal = 7,
        SecondRound = 8,
    };
    enum class GuideUnitStep { Talking = 0, WaitingDo = 1, Finsih = 2 };
    enum class RequiremenStageType { LargeEqual = 0, Equal = 1, Small = 2 };

    // One step's guidance: its lines in speaking order, a voice clip per line (the list may be
    // shorter) and its saved state.
    class GuideUnit {
    public:
        GuideUnit() = default;
        explicit GuideUnit(Step unitStepOf) : step(unitStepOf) {}

        Step step = Step::UnlockFirstField;
        std::vector<std::string> talkList;
        std::vector<SoundClip> clipList;

        // Saved under "GuideUnit" + the step's name, read on first use; every change is
        // written and saved at once.
        GuideUnitStep unitStep();
        void SetUnitStep(GuideUnitStep value);

        // "GuideUnitUnlockFirstField", "GuideUnitShop", ...
        std::string SaveKey() const;

    private:
        int _currentStep = -1;  // -1: not read yet
    };

    // One unit per step, at the index of its step (configured by the scene).
    std::vector<GuideUnit> unitList;

    // The tutorial's step, saved under "GuideStep" and read once per process: the cache is
    // class-wide, so it survives scene reloads. Writes are saved at once.
    static Step CurrentStep();
    static void SetCurrentStep(Step step);
    // Forgets the class-wide cache, as a new process would (tests).
    static void ForgetCachedStep() { currentStep_ = -1; }

    // The unit of the current step; steps past the end of the list use the last unit. None
    // while the list is empty.
    GuideUnit* currentGuideUnit();

    static std::string_view StepName(Step step);
    static constexpr int kStepCount = 9;
    // The balloon's flight in when the tutorial reaches its party step.
    static constexpr float kBalloonInSeconds = 2.0f;

protected:
    // The talk check, then the step check.
    void Update() override;

private:
    // Opens the current step's dialogue when it has not been talked yet.
    void TalkCheck();
    // Marks the current step's unit finished once its action is done, and moves on to the next
    // step once its condition holds.
    void StepCheck();
    static void Advance(Step next);

    static inline int currentStep_ = -1;  // -1: not read yet in this process
};
