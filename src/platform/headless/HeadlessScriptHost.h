#pragma once

#include <functional>
#include <string>

#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/ScriptHost.h"

// Plays scripts on a headless runner. Screenshots need a renderer: the SDL backend hands one
// in (its offscreen software renderer); without it a screenshot command fails.
class HeadlessScriptHost final : public ScriptHost {
public:
    using ScreenshotFn = std::function<bool(const std::string& path, std::string& error)>;

    explicit HeadlessScriptHost(HeadlessRunner& runner, ScreenshotFn screenshot = {})
        : runner_(runner), screenshot_(std::move(screenshot)) {}

    void Step() override { runner_.RunFrame(); }
    double frameSeconds() const override { return runner_.frameTime(); }
    void ShiftClock(double seconds) override { runner_.JumpWallClock(seconds); }
    bool Screenshot(const std::string& path, std::string& error) override;
    void SetWebReply(const ScriptedWeb::Reply& reply) override {
        if (runner_.ownsWeb()) {
            runner_.web().SetReply(reply);
        } else {
            ScriptHost::SetWebReply(reply);
        }
    }

private:
    HeadlessRunner& runner_;
    ScreenshotFn screenshot_;
};
