// A fresh engine per test, frames driven by hand, and a component that writes every hook it receives
// into a shared journal.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"

// "name.Hook" lines in the order the engine called them.
class Journal {
public:
    void Add(std::string line) { _lines.push_back(std::move(line)); }
    // Everything written since the last call.
    std::vector<std::string> Take() { return std::exchange(_lines, {}); }

private:
    std::vector<std::string> _lines;
};

class Recorder : public Engine::Component {
public:
    Recorder(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}

    // Optional extra work per hook, run after the journal line.
    std::function<void()> onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;

    const std::string& Name() const { return _name; }

protected:
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }
    void OnApplicationFocus(bool hasFocus) override { Note(hasFocus ? "Focus(true)" : "Focus(false)", {}); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)", {}); }

private:
    void Note(const char* hook, const std::function<void()>& extra) {
        _journal.Add(_name + "." + hook);
        if (extra) {
            extra();
        }
    }

    Journal& _journal;
    std::string _name;
};

class EngineTest : public ::testing::Test {
protected:
    // 0.1 s frames unless a test says otherwise.
    void Frame(double seconds = 0.1) { driver.RunFrame(seconds); }
    void Frames(int count, double seconds = 0.1) {
        for (int i = 0; i < count; ++i) {
            Frame(seconds);
        }
    }

    Recorder* AddRecorder(Engine::GameObject* object, std::string name) {
        return object->AddComponent<Recorder>(journal, std::move(name));
    }

    // Before the runtime: its teardown still delivers OnDisable and OnDestroy to the recorders.
    Journal journal;
    Engine::Runtime runtime;
    Engine::FrameDriver driver{runtime};
};

using Lines = std::vector<std::string>;
