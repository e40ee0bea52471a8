#pragma once
// What the animation tests share: an engine with the data services over the fixture content, the
// animation types registered, figures built from bone names, and frames of game time.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/data/asset_registry.h"
#include "engine/data/type_registry.h"

namespace aegis::animtest {

// Writes down every note an animation event hands it.
struct Tally : Component {
    std::vector<std::string> notes;
    void note(const std::string& text) { notes.push_back(text); }
};

std::filesystem::path fixtureContent();

class AnimTest : public ::testing::Test {
protected:
    explicit AnimTest(const std::filesystem::path& contentRoot = fixtureContent());

    // A root object with the bones as children and an Animator playing the controller.
    Animator& figure(const std::string& controllerName,
                     std::initializer_list<std::string> bones = {"Arm", "Leg", "Head"});
    GameObject& bone(const std::string& name) const;
    // Whole frames of `frameSeconds` for about `seconds` of real time.
    void run(float seconds, float frameSeconds = 1.0f / 60.0f);

    Engine engine;
    TypeRegistry& types;
    AssetRegistry& assets;
    GameObject* figure_ = nullptr;
};

// Degrees between a bone's local rotation and the one the Euler angles give.
float degreesFrom(const GameObject& bone, const glm::vec3& eulerDegrees);
// How many log lines contain `text`.
std::size_t logLinesWith(const std::string& text);

}  // namespace aegis::animtest
