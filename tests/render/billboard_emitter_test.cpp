/*
 * Runs emitters inside a real engine and checks how many particles live, where they fly and when
 * they go. Each test creates an emitter on an inactive object, sets its fields, then activates the
 * object, which builds the pool from the capacity and fires the burst. Frames of a fixed length
 * then emit, move and retire particles. Results are read both from the emitter's own counts and
 * from the world's objects, so the two views must agree.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/billboard_emitter.h"

namespace aegis::testing {
namespace {

constexpr float Frame = 1.0f / 60.0f;

class Emitter : public ::testing::Test {
protected:
    // The object comes back inactive, so a test must activate it after setting the fields; a
    // capacity set later would miss the building of the pool.
    BillboardEmitter& emitter(const char* name = "Fire") {
        GameObject& o = engine.world().createObject(name);
        o.setActive(false);  // set up first, started by showing it, as a level does
        return o.addComponent<BillboardEmitter>();
    }
    void run(float seconds) {
        // The added half rounds to the nearest frame: 0.2 s is 12 frames, but a quotient a hair
        // under 12 would otherwise be cut to 11.
        for (int i = 0; i < static_cast<int>(seconds / Frame + 0.5f); ++i) engine.frame(Frame);
    }
    // The particles the renderer would draw.
    int drawn() {
        // Counts across the whole world, so it equals one emitter's aliveCount only while no other
        // emitter or effect is showing.
        int n = 0;
        for (const BillboardEffect* e : engine.world().findObjectsOfType<BillboardEffect>())
            if (e->isActiveAndEnabled()) ++n;
        return n;
    }
    Engine engine;
};

TEST_F(Emitter, AFireBurningForLongKeepsItsPoolAndNeverGrowsIt) {
    BillboardEmitter& fire = emitter();
    fire.capacity = 8;
    fire.rate = 100.0f;  // more than the pool can hold at this lifetime
    fire.lifetime = 1.0f;
    fire.gameObject().setActive(true);
    ASSERT_EQ(fire.poolSize(), 8);
    // Particles are child objects, so a steady number of children shows that old ones are reused
    // and not added to.
    const std::size_t children = fire.gameObject().children().size();
    for (int second = 0; second < 3; ++second) {
        run(1.0f);
        EXPECT_EQ(fire.poolSize(), 8);
        EXPECT_EQ(fire.gameObject().children().size(), children);
        EXPECT_GT(fire.aliveCount(), 0);
        EXPECT_LE(fire.aliveCount(), 8);
        EXPECT_EQ(drawn(), fire.aliveCount());
    }
}

TEST_F(Emitter, ParticlesComeAtTheRateAndDieAtTheEndOfTheirLife) {
    BillboardEmitter& water = emitter("Water");
    water.capacity = 50;
    water.rate = 20.0f;
    water.lifetime = 10.0f;
    water.gameObject().setActive(true);
    run(1.0f);
    // 20 a second for one second, with a life of 10 s so that none has died yet; the margin of one
    // allows for frame rounding.
    EXPECT_NEAR(water.aliveCount(), 20, 1);

    BillboardEmitter& spark = emitter("Spark");
    spark.capacity = 4;
    spark.burst = 3;
    spark.lifetime = 0.2f;
    spark.gameObject().setActive(true);
    // The burst is out as soon as the object is shown, before any frame has run.
    EXPECT_EQ(spark.aliveCount(), 3);
    run(0.3f);
    EXPECT_EQ(spark.aliveCount(), 0) << "no rate: the burst is all";
}

TEST_F(Emitter, AParticleFliesWithItsVelocityAndAcceleration) {
    BillboardEmitter& debris = emitter("Debris");
    debris.capacity = 1;
    debris.burst = 1;
    debris.lifetime = 5.0f;
    debris.velocity = {0.0f, 2.0f, 0.0f};
    debris.acceleration = {1.0f, 0.0f, 0.0f};
    // Placed before it is shown, because the burst leaves at activation and starts from where the
    // emitter stands.
    debris.gameObject().setPosition({10.0f, 0.0f, 0.0f});
    debris.gameObject().setActive(true);
    run(1.0f);
    // With a capacity of one, the first child is the only particle.
    const glm::vec3 at = debris.gameObject().children().front()->position();
    EXPECT_NEAR(at.y, 2.0f, 0.1f);
    EXPECT_NEAR(at.x, 10.5f, 0.1f);  // half a unit of acceleration over one second
}

TEST_F(Emitter, AnExplosionGoesWithItsLastParticle) {
    BillboardEmitter& blast = emitter("Blast");
    blast.capacity = 6;
    blast.burst = 6;
    blast.lifetime = 0.5f;
    blast.destroyWhenDone = true;
    blast.gameObject().setActive(true);
    // 0.2 s is within the 0.5 s life and 0.7 s is past it. The object is looked up by name because
    // the blast reference dangles once it has been destroyed.
    run(0.2f);
    EXPECT_NE(engine.world().find("Blast"), nullptr);
    run(0.5f);
    EXPECT_EQ(engine.world().find("Blast"), nullptr);
}

TEST_F(Emitter, HiddenItStopsAndShownAgainItStartsOverFromTheSamePool) {
    BillboardEmitter& flame = emitter();
    flame.capacity = 5;
    flame.burst = 2;
    flame.rate = 10.0f;
    flame.lifetime = 2.0f;
    flame.gameObject().setActive(true);
    run(0.5f);
    // Two from the burst plus about five from the rate would pass the pool of 5, so the check only
    // asks for more than the burst alone.
    EXPECT_GT(drawn(), 2);
    flame.gameObject().setActive(false);
    EXPECT_EQ(drawn(), 0);
    EXPECT_EQ(flame.aliveCount(), 0);
    flame.gameObject().setActive(true);
    EXPECT_EQ(flame.aliveCount(), 2) << "the burst again";
    EXPECT_EQ(flame.poolSize(), 5);
}

TEST_F(Emitter, ACapacityOutOfReasonIsClamped) {
    BillboardEmitter& none = emitter("None");
    // A negative capacity counts as zero, and neither the burst nor the rate may emit from an
    // empty pool.
    none.capacity = -3;
    none.burst = 4;
    none.rate = 50.0f;
    none.gameObject().setActive(true);
    run(0.2f);
    EXPECT_EQ(none.poolSize(), 0);
    EXPECT_EQ(none.aliveCount(), 0);

    BillboardEmitter& huge = emitter("Huge");
    huge.capacity = 1000000;
    huge.gameObject().setActive(true);
    // A million is cut to the upper limit of 256.
    EXPECT_EQ(huge.poolSize(), 256);
}

}  // namespace
}  // namespace aegis::testing
