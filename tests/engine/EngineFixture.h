#pragma once
// A headless engine for one test, plus a component that records its
// lifecycle calls in order.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/headless/HeadlessPlatform.h"

class EngineTest : public ::testing::Test {
protected:
    // Declared first so that it outlives the engine's last lifecycle calls.
    std::vector<std::string> calls;
    HeadlessPlatform platform{{1080, 1920}};
    Engine engine{platform};
};

class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>* log, std::string name = "r") : log_(log), name_(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (recordUpdates) Note("Update");
    }
    void LateUpdate() override {
        if (recordUpdates) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

    bool recordUpdates = true;
    int value = 0;

private:
    void Note(const std::string& what) {
        if (log_) log_->push_back(name_ + "." + what);
    }
    std::vector<std::string>* log_;
    std::string name_;
};
