/*
 * Builds the world the animation tests run in and the means to measure it. The fixture's
 * constructor sets up the services and registers the types before a test adds figures; figure()
 * then makes the object that bone() searches, and run() advances the engine so that poses and
 * events happen. Log lines gather from construction on, for logLinesWith to count.
 */
#include "tests/anim/anim_test_support.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/anim/register_animation.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/data/data_services.h"

namespace aegis::animtest {

std::filesystem::path fixtureContent() {
    return std::filesystem::path(AEGIS_SOURCE_DIR) / "tests/anim/fixtures/content";
}

// Installing the data services binds `types` and has to come before `assets` looks up its
// registry; the members' declaration order (engine, types, assets) ensures it.
AnimTest::AnimTest(const std::filesystem::path& contentRoot)
    : types(installDataServices(engine, contentRoot)), assets(*engine.service<AssetRegistry>()) {
    Log::setEcho(false);
    Log::clear();
    registerAnimationAssets(assets);
    registerAnimationComponents(types);
    types.add<Tally>("Tally").operation("note", &Tally::note);
}

Animator& AnimTest::figure(const std::string& controllerName, std::initializer_list<std::string> bones) {
    figure_ = &engine.world().createObject("Figure");
    for (const std::string& name : bones) engine.world().createObject(name, figure_);
    Animator& animator = figure_->addComponent<Animator>();
    auto controller = assets.get<AnimatorController>(controllerName);
    EXPECT_EQ(controller.error(), "");
    if (controller) animator.controller = std::move(controller).value();
    return animator;
}

GameObject& AnimTest::bone(const std::string& name) const {
    GameObject* found = figure_ ? figure_->findChild(name) : nullptr;
    if (!found) throw std::runtime_error("the figure has no bone " + name);
    return *found;
}

// The frame count is rounded: 0.5 s at 1/60 s gives 30 frames, and less than half a frame gives
// none.
void AnimTest::run(float seconds, float frameSeconds) {
    for (long i = std::lround(seconds / frameSeconds); i > 0; --i) engine.frame(frameSeconds);
}

float degreesFrom(const GameObject& bone, const glm::vec3& eulerDegrees) {
    return math::angle(bone.localRotation(), math::fromEulerDegrees(eulerDegrees));
}

std::size_t logLinesWith(const std::string& text) {
    const auto& lines = Log::lines();
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

}  // namespace aegis::animtest
