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

#include "platform/engine/ui/UIQuery.h"
#include "platform/headless/HeadlessRunner.h"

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
