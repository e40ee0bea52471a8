#pragma once
// An engine with an in-memory settings store, and helpers to build the small scenes the start-up
// and loading tests move between.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/store/memory_store.h"

namespace aegis::game::testing {

class GameTest : public ::testing::Test {
protected:
    GameTest() {
        auto memory = std::make_unique<MemoryStore>();
        store = memory.get();
        engine.install<SettingsStore>(std::move(memory));
    }

    // Plays `frames` frames of `seconds` each.
    void play(int frames, float seconds = 1.0f / 30.0f) {
        for (int i = 0; i < frames; ++i) engine.frame(seconds);
    }

    // A scene whose only root is an object named after it; `builds` counts how often it was built.
    void addScene(const std::string& name, int buildIndex, int* builds = nullptr) {
        engine.scenes().registerScene(name, buildIndex, [name, builds] {
            if (builds) ++*builds;
            SceneRoots build;
            build.push_back(std::make_unique<GameObject>(name));
            return build;
        });
    }

    // A component whose fields are set before it wakes, as scene data does.
    template <class T, class Setup>
    T& addConfigured(GameObject& object, Setup setup) {
        const bool wasActive = object.activeSelf();
        object.setActive(false);
        T& component = object.addComponent<T>();
        setup(component);
        object.setActive(wasActive);
        return component;
    }

    Engine engine;
    MemoryStore* store = nullptr;
};

}  // namespace aegis::game::testing
