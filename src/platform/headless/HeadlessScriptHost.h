#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/ScriptHost.h"

// Plays scripts on a headless runner. Screenshots need a renderer: the SDL backend hands one
// in (its offscreen software renderer); without it a screenshot command fails. Reports go to
// stdout unless an output is set (tests read them).
class HeadlessScriptHost final : public ScriptHost {
public:
    using ScreenshotFn = std::function<bool(const std::string& path, std::string& error)>;
    using OutputFn = std::function<void(std::string_view text)>;

    explicit HeadlessScriptHost(HeadlessRunner& runner, ScreenshotFn screenshot = {})
        : runner_(runner), screenshot_(std::move(screenshot)) {}

    void Step() override { runner_.RunFrame(); }
    double frameSeconds() const override { return runner_.frameTime(); }
    void ShiftClock(double seconds) override { runner_.JumpWallClock(seconds); }
    bool Screenshot(const std::string& path, std::string& error) override;
    void Print(std::string_view text) override;
    void SetOutput(OutputFn output) { output_ = std::move(output); }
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
    OutputFn output_;
};
