#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"

// The hooks every Recorder saw, as "name.Hook", in order.
inline std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

// A component that writes each hook it gets into HookLog().
class Recorder : public Component {
public:
    explicit Recorder(std::string name = "r") : label(std::move(name)) {}
    std::string label;
    int updates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }
    void OnApplicationPause(bool paused) override {
        Note(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)");
    }

private:
    void Note(const char* hook) { HookLog().push_back(label + "." + hook); }
};

// An engine with a fresh hook log; Frame() runs frames of 1/60 s.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() { HookLog().clear(); }

    void Frame(int count = 1, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) {
            engine.RunFrame(seconds);
        }
    }

    // The hook log since the last call, then cleared.
    std::vector<std::string> TakeLog() {
        std::vector<std::string> out = HookLog();
        HookLog().clear();
        return out;
    }

    Recorder& AddRecorder(GameObject& go, std::string label) {
        return go.AddComponent<Recorder>(std::move(label));
    }

    Engine engine;
    Scene& scene = engine.scene();
};
