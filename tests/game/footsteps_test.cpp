// Steps by the ground underfoot: which surface a walker stands on, the walking and running cadence,
// and the silence of standing, flying and being moved across the map.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/install_audio.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "game/sound/footsteps.h"
#include "game/sound/ground_surface.h"
#include "tests/game/game_test_fixture.h"

namespace aegis::game {
namespace {

// A clip of 0.2 s with no file behind it. Its name is what the tests count plays by.
std::shared_ptr<const AudioClip> clip(const std::string& name) { return std::make_shared<const AudioClip>(name, 0.2); }

// Dirt on the yard reaches the untagged sand patch, and Wood on the deck hides it from the plank.
// No object is tagged Metal, so a Metal answer can only be the default. A null ground gives no
// surface at all, not the default.
TEST(GroundSurfaceChoice, TheNearestTagUpTheHierarchyElseTheWalkersDefault) {
    Engine engine;
    GameObject& yard = engine.world().createObject("Yard");
    yard.addComponent<GroundSurface>().surface = Surface::Dirt;
    GameObject& sandPatch = engine.world().createObject("SandPatch", &yard);
    GameObject& deck = engine.world().createObject("Deck", &yard);
    deck.addComponent<GroundSurface>().surface = Surface::Wood;
    GameObject& plank = engine.world().createObject("Plank", &deck);
    GameObject& bare = engine.world().createObject("Bare");

    struct Case {
        const char* what;
        const GameObject* ground;
        std::optional<Surface> expected;
    };
    const Case cases[] = {
        {"tagged itself", &yard, Surface::Dirt},
        {"a parent's tag", &sandPatch, Surface::Dirt},
        {"its own tag over its parent's", &deck, Surface::Wood},
        {"the nearest ancestor's tag", &plank, Surface::Wood},
        {"untagged: the default", &bare, Surface::Metal},
        {"no ground: in the air", nullptr, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(surfaceUnderfoot(c.ground, Surface::Metal), c.expected) << c.what;
}

// Both limits belong to the faster side: 0.6 already walks and 4.0 already runs. An interval of 0
// means no steps. NaN compares false with every number, so a plain "speed below the minimum" test
// would let it through; it has to come out as 0 too.
TEST(StepCadenceTable, WalkingAndRunningPaceAndNoStepsWhenStillOrNotANumber) {
    const StepCadence cadence{0.5f, 0.3f, 4.0f, 0.6f};
    struct Case {
        float speed;
        float interval;
    };
    const Case cases[] = {{0.0f, 0.0f},  {0.59f, 0.0f}, {0.6f, 0.5f}, {2.0f, 0.5f},
                          {3.99f, 0.5f}, {4.0f, 0.3f},  {9.0f, 0.3f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(cadence.intervalAt(c.speed), c.interval) << "at " << c.speed << " m/s";
}

class FootstepsTest : public testing::GameTest {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    // The floor is 1 thick and centred at -0.5, so its top lies at y = 0, where the walker's
    // position starts.
    FootstepsTest() {
        GameObject& floor = engine.world().createObject("Floor");
        floor.setPosition({0.0f, -0.5f, 0.0f});
        floor.addComponent<BoxCollider>().size = {200.0f, 1.0f, 200.0f};
        floorSurface = &floor.addComponent<GroundSurface>();
        floorSurface->surface = Surface::Metal;

        walker = &engine.world().createObject("Walker");
        // The walker's own body is under its feet too; its steps must not sound of it.
        walker->addComponent<BoxCollider>().size = {0.6f, 1.8f, 0.6f};
        AudioSource& source = walker->addComponent<AudioSource>();
        // Fully spatial, which the test of an enemy's steps relies on when it reads the voice's
        // position.
        source.spatialBlend = 1.0f;
        steps = &walker->addComponent<Footsteps>();
        // Two clips each for concrete and metal let the tests see the feet alternate. Wood is
        // given none, so that its fallback to concrete can be tested.
        steps->concrete = {clip("concrete_a"), clip("concrete_b")};
        steps->metal = {clip("metal_a"), clip("metal_b")};
        steps->dirt = {clip("dirt_a")};
        steps->walkInterval = 0.5f;
        steps->runInterval = 0.3f;
        steps->runSpeed = 4.0f;
    }

    // Moves the walker along +X at `speed` for `seconds`.
    void walk(float speed, float seconds) {
        // Adding a half rounds to the nearest frame; plain truncation could lose one when the
        // division lands just below a whole number.
        const int frames = static_cast<int>(seconds / Frame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            // The walker is moved by position alone and no speed is handed to Footsteps, so the
            // pace has to follow from the movement between frames.
            walker->setPosition(walker->position() + glm::vec3(speed * Frame, 0.0f, 0.0f));
            engine.frame(Frame);
        }
    }
    int plays(const std::string& name) const { return silent.playsOf(name); }
    int allSteps() const { return silent.totalPlays(); }

    // Physics and audio are installed by these initialisers, before the constructor's body adds
    // colliders and a source. silent is taken from audio and must stay below it.
    PhysicsWorld& physics = installPhysics(engine);
    AudioSystem& audio = installAudio(engine, /*silent=*/true);
    SilentAudioBackend& silent = *audio.silentBackend();
    GroundSurface* floorSurface = nullptr;
    GameObject* walker = nullptr;
    Footsteps* steps = nullptr;
};

// Three seconds at 0.5 s a step make 6 steps; 5 to 7 allows for the early first step and frame
// rounding.
TEST_F(FootstepsTest, WalkingOnMetalAlternatesTheMetalStepsAtTheWalkingPace) {
    walk(1.5f, 3.0f);
    // The first step comes soon after setting off, then one every half second.
    EXPECT_GE(plays("metal_a") + plays("metal_b"), 5);
    EXPECT_LE(plays("metal_a") + plays("metal_b"), 7);
    EXPECT_LE(std::abs(plays("metal_a") - plays("metal_b")), 1) << "the two feet take turns";
    EXPECT_EQ(allSteps(), plays("metal_a") + plays("metal_b")) << "nothing but metal underfoot";
}

TEST_F(FootstepsTest, RunningStepsComeFasterThanWalking) {
    walk(1.5f, 3.0f);
    const int walking = allSteps();
    walk(6.0f, 3.0f);
    // The backend's totals run on through the test, so the walking steps are taken off. Three
    // seconds at 0.3 s make about 10.
    const int running = allSteps() - walking;
    EXPECT_GE(running, 9);
    EXPECT_LE(running, 11);
    EXPECT_GT(running, walking);
}

TEST_F(FootstepsTest, TheSurfaceDecidesTheClip) {
    struct Case {
        const char* what;
        std::optional<Surface> floor;  // none: the floor carries no tag
        Surface walkerDefault;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"metal floor", Surface::Metal, Surface::Concrete, {"metal_a", "metal_b"}},
        {"dirt floor", Surface::Dirt, Surface::Concrete, {"dirt_a"}},
        {"untagged floor: the walker's default", std::nullopt, Surface::Dirt, {"dirt_a"}},
        {"wood has no clips of its own: concrete", Surface::Wood, Surface::Metal, {"concrete_a", "concrete_b"}},
    };
    // Lanes lie 10 apart and strips are 4 wide, so they never overlap. Each strip's top is at y =
    // 1, where the walker is put. The metal floor runs on beneath, so the untagged strip also
    // shows that the search stops at the nearest ground and doesn't look through it.
    float lane = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A strip of its own floor, raised above the metal ground, for each case.
        lane += 10.0f;
        GameObject& strip = engine.world().createObject(c.what);
        strip.setPosition({0.0f, 0.5f, lane});
        strip.addComponent<BoxCollider>().size = {200.0f, 1.0f, 4.0f};
        if (c.floor) strip.addComponent<GroundSurface>().surface = *c.floor;
        steps->defaultSurface = c.walkerDefault;
        walker->setPosition({0.0f, 1.0f, lane});
        // Takes the jump to the new lane in a frame of its own, before the counts are read, so
        // that it is no part of the measured walk.
        engine.frame(Frame);
        const auto countExpected = [&] {
            int n = 0;
            for (const auto& name : c.expected) n += plays(name);
            return n;
        };
        const int before = allSteps(), beforeExpected = countExpected();
        walk(1.5f, 2.0f);
        EXPECT_GE(allSteps() - before, 3);
        // Equal growth means that no step of this walk used a clip from outside the expected set.
        EXPECT_EQ(countExpected() - beforeExpected, allSteps() - before);
    }
}

// The totals are never reset, so each zero also covers the phases before it.
TEST_F(FootstepsTest, NoStepsStandingCreepingInTheAirOrCarriedAcrossTheMap) {
    walk(0.0f, 2.0f);
    EXPECT_EQ(allSteps(), 0) << "standing";
    walk(0.3f, 2.0f);
    EXPECT_EQ(allSteps(), 0) << "creeping below the walking speed";
    walker->setPosition({0.0f, 6.0f, 0.0f});
    walk(3.0f, 2.0f);
    EXPECT_EQ(allSteps(), 0) << "in the air";
    walker->setPosition({0.0f, 0.0f, 0.0f});
    engine.frame(Frame);
    for (int i = 0; i < 30; ++i) {  // a respawn every frame: far jumps, never a stride
        // Jumps of 160 in one frame, but at 80 from the middle the walker is still over the floor,
        // which reaches 100 each way. The silence is thus due to the jump and not to missing
        // ground.
        walker->setPosition({i % 2 ? 80.0f : -80.0f, 0.0f, 0.0f});
        engine.frame(Frame);
    }
    EXPECT_EQ(allSteps(), 0) << "moved by the game, not walking";
}

TEST_F(FootstepsTest, AnEnemysStepsAreHeardFromWhereItWalks) {
    // The jump to the start gets its own frame. The walk then covers 1 m, from x = 10 to 11; x has
    // a tolerance of 0.5 because the walker moves on after a step sounds, while z never changes.
    walker->setPosition({10.0f, 0.0f, -4.0f});
    engine.frame(Frame);
    walk(2.0f, 0.5f);
    const auto voices = silent.voices();
    ASSERT_FALSE(voices.empty());
    EXPECT_TRUE(voices.back().params.spatial);
    EXPECT_NEAR(voices.back().params.position.x, walker->position().x, 0.5f);
    EXPECT_NEAR(voices.back().params.position.z, -4.0f, 1e-3f);
}

}  // namespace
}  // namespace aegis::game
