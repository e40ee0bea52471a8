#pragma once
// What the core tests share: an engine per test, and a component that writes every hook it
// receives into one list ("Gun.awake"), so a test compares the whole sequence at once.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace aegis::testing {

using Calls = std::vector<std::string>;

class Recorder : public Component {
public:
    Recorder(Calls& calls, std::string label) : calls_(calls), label_(std::move(label)) {}

    // Work to do right after a hook is recorded, by hook name ("update").
    std::map<std::string, std::function<void(Recorder&)>> on;
    // Per-frame hooks are recorded only when asked, so lifecycle sequences stay readable.
    bool recordFrames = true;
    bool recordFixed = false;

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { frameNote("update", recordFrames); }
    void lateUpdate() override { frameNote("lateUpdate", recordFrames); }
    void fixedUpdate() override { frameNote("fixedUpdate", recordFixed); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

    const std::string& label() const { return label_; }
    void note(const std::string& hook) {
        calls_.push_back(label_ + "." + hook);
        if (auto it = on.find(hook); it != on.end()) it->second(*this);
    }

private:
    void frameNote(const std::string& hook, bool record) {
        if (record) {
            note(hook);
        } else if (auto it = on.find(hook); it != on.end()) {
            it->second(*this);
        }
    }

    Calls& calls_;
    std::string label_;
};

class CoreTest : public ::testing::Test {
protected:
    CoreTest() {
        Log::setEcho(false);
        Log::clear();
    }

    void frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) engine.frame(seconds);
    }
    // An object of the world with one recorder on it.
    Recorder& recorded(const std::string& name, GameObject* parent = nullptr) {
        return world.createObject(name, parent).addComponent<Recorder>(calls, name);
    }
    // Takes what was recorded so far, leaving the list empty for the next step of a test.
    Calls take() { return std::exchange(calls, {}); }

    Calls calls;  // before the engine: the engine's teardown still records hooks
    Engine engine;
    World& world = engine.world();
};

}  // namespace aegis::testing
