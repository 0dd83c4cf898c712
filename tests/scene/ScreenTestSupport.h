#pragma once

// Scene tests address the screens by name, as a player and the play scripts meet them
// (UIQuery: the element must be shown, and for a tap not covered):
//
//     ASSERT_TRUE(Tapped(run, "shopButton"));        // queued: run frames after it
//     run.RunFrames(3);
//     EXPECT_TRUE(Shown("FieldPane0/producePane"));
//     EXPECT_TRUE(Hidden("shopRedPoint"));
//     EXPECT_EQ(ShownText("coinText"), "1.234K");
//
// A failure says what the screen holds instead ("GameCanvas/.../startButton is covered by
// PublicCanvas/PrivacePanel/pane/okButton at (540, 1480)").

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "events/GuideManager.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/UIQuery.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/store/PlayerPrefs.h"

// The object named `name` in t's tree (t itself included), shown or not; nullptr when none.
inline GameObject* FindIn(Transform& t, std::string_view name) {
    if (t.gameObject().name() == name) {
        return &t.gameObject();
    }
    for (int i = 0; i < t.childCount(); ++i) {
        if (GameObject* found = FindIn(t.GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

inline ::testing::AssertionResult Tapped(HeadlessRunner& run, std::string_view path) {
    const UIQuery::Lookup tapped = run.TapNamed(path);
    if (tapped) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "cannot tap @" << path << ": " << tapped.error;
}

inline ::testing::AssertionResult Dragged(HeadlessRunner& run, std::string_view from,
                                          std::string_view to, int frames) {
    const UIQuery::Lookup dragged = run.DragNamed(from, to, frames);
    if (dragged) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "cannot drag @" << from << " to @" << to << ": " << dragged.error;
}

inline ::testing::AssertionResult Shown(std::string_view path) {
    const UIQuery::Lookup found = UIQuery::Find(path);
    if (found) {
        return ::testing::AssertionSuccess() << found->path << " is shown";
    }
    return ::testing::AssertionFailure() << found.error;
}

inline ::testing::AssertionResult Hidden(std::string_view path) {
    std::string why;
    if (UIQuery::IsHidden(path, &why)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << why;
}

// The text the shown element at `path` shows; what is wrong, in angle brackets, when it is
// not shown or shows no text (so EXPECT_EQ prints it).
inline std::string ShownText(std::string_view path) {
    const UIQuery::Lookup found = UIQuery::Find(path);
    if (!found) {
        return "<" + found.error + ">";
    }
    return found->text ? *found->text : "<" + found->path + " shows no text>";
}

// A player who has heard every talk of the tutorial: its steps still follow the farm, but no
// tutorial dialogue covers the screen (for tests of other screens). The step is read afresh from
// the store, as a new process reads it.
template <class Store>
inline void HeardTheTutorial(Store& store) {
    for (int step = 0; step < GuideManager::kStepCount; ++step) {
        store.SetInt("GuideUnit" +
                         std::string(GuideManager::StepName(static_cast<GuideManager::Step>(step))),
                     static_cast<int>(GuideManager::GuideUnitStep::WaitingDo));
    }
    GuideManager::ForgetCachedStep();
}
// The same on the settings store the game has open.
inline void HeardTheTutorial() {
    struct Prefs {
        void SetInt(const std::string& key, int value) { PlayerPrefs::SetInt(key, value); }
    } prefs;
    HeardTheTutorial(prefs);
}

// Listens to the tutorial's dialogue as a player does: waits for each line to begin, taps the
// cover to see it whole and again to go on, until the dialogue has closed. False when it is
// still open after `maxLines` lines, or its cover cannot be tapped.
inline ::testing::AssertionResult ListenToTheGuide(HeadlessRunner& run, int maxLines = 8) {
    for (int line = 0; line < maxLines && !UIQuery::IsHidden("guidePanel"); ++line) {
        run.RunFrames(60);  // the pause before the line, and a little of its typing
        if (UIQuery::IsHidden("guidePanel")) {
            break;
        }
        for (int tap = 0; tap < 2; ++tap) {
            if (const UIQuery::Lookup tapped = run.TapNamed("guideCover"); !tapped) {
                return ::testing::AssertionFailure() << "line " << line << ": " << tapped.error;
            }
            run.RunFrames(2);
        }
    }
    run.RunFrames(20);  // the panel's hide animation
    std::string why;
    if (UIQuery::IsHidden("guidePanel", &why)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << why;
}
