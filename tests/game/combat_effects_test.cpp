// The fight's world effects: a long fight takes its puffs and tracers from a fixed pool, and what a
// bullet struck chooses its puff.
#include "engine/render/billboard_effect.h"
#include "game/player/combat_effects.h"
#include "tests/game/player_test_range.h"

namespace aegis::game::testing {
namespace {

class CombatEffectsTest : public PlayerRange {
protected:
    // The size reaches the component through the configuring callback, so each test picks its own:
    // 12 for the long burst, 4 for the single hit.
    CombatEffects& pool(int size) {
        GameObject& holder = engine.world().createObject("Effects");
        return addConfigured<CombatEffects>(holder, [size](CombatEffects& e) { e.poolSize = size; });
    }
};

// One shot each 0.05 s makes 400 in twenty seconds; the check for 390 leaves room for the start
// and for frame rounding. The magazine of 1000 outlasts the burst, so no reload breaks it.
TEST_F(CombatEffectsTest, ALongBurstReusesThePoolInsteadOfMakingEffects) {
    WeaponRecord& record = addWeapon("lmg");
    record.automatic = true;
    record.fireInterval = 0.05f;
    record.magazineSize = 1000;
    record.tracerEvery = 1;
    store->setString("isManualShoot", "YES");
    box("Wall", {0.0f, EyeHeight, -12.0f}, {20.0f, 6.0f, 1.0f});
    CombatEffects& effects = pool(12);
    const PlayerRig rig = player({"lmg"});
    play(2, Frame);
    // Counted once the pool, the wall and the player exist, so any later growth comes from the
    // shooting.
    const std::size_t objects = engine.world().objectCount();
    rig.input->fire = true;
    int most = 0;
    for (int i = 0; i < 60 * 20; ++i) {  // twenty seconds: 400 shots, each a tracer and a puff
        play(1, Frame);
        // The peak is taken frame by frame, because a single look at the end could miss a moment
        // when the pool was exceeded.
        most = std::max(most, effects.showing());
    }
    rig.input->fire = false;
    EXPECT_GE(rig.weapon().shotsFired(), 390);
    EXPECT_GT(most, 2) << "the puffs and tracers show";
    EXPECT_LE(most, 12);
    EXPECT_EQ(effects.pooled(), 12u);
    EXPECT_EQ(engine.world().objectCount(), objects) << "no object made or left behind per shot";
    EXPECT_EQ(engine.world().findObjectsOfType<BillboardEffect>(true).size(), 12u);
    run(1.0f);
    EXPECT_EQ(effects.showing(), 0) << "spent effects go back to the pool";
}

// A tag or the enemy layer decides before the direction of the surface does: the untagged crate
// gives Wall on its side and Ground on its top, while the tank stays Metal on both. The enemy
// carries no SurfaceMaterial and is known by its layer.
TEST_F(CombatEffectsTest, WhatTheBulletStruckChoosesThePuff) {
    box("Crate", {0.0f, 1.0f, -6.0f}, {1.0f, 1.0f, 1.0f});
    GameObject& tank = box("Tank", {5.0f, 1.0f, -6.0f}, {1.0f, 1.0f, 1.0f});
    tank.addComponent<SurfaceMaterial>().kind = SurfaceKind::Metal;
    box("Enemy", {-5.0f, 1.0f, -6.0f}, {1.0f, 1.0f, 1.0f}, EnemyLayer);
    play(1, Frame);
    struct Case {
        const char* what;
        glm::vec3 from, toward;
        SurfaceKind kind;
    };
    const Case cases[] = {
        {"a crate's side", {0.0f, 1.0f, 0.0f}, {0, 0, -1}, SurfaceKind::Wall},
        {"a crate's top", {0.0f, 5.0f, -6.0f}, {0, -1, 0}, SurfaceKind::Ground},
        {"the open ground", {0.0f, 5.0f, 10.0f}, {0, -1, 0}, SurfaceKind::Ground},
        {"a metal tank", {5.0f, 1.0f, 0.0f}, {0, 0, -1}, SurfaceKind::Metal},
        {"a metal tank's top", {5.0f, 5.0f, -6.0f}, {0, -1, 0}, SurfaceKind::Metal},
        {"an enemy", {-5.0f, 1.0f, 0.0f}, {0, 0, -1}, SurfaceKind::Flesh},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = physics.raycast(c.from, c.toward, 50.0f, AllLayers);
        ASSERT_TRUE(hit);
        EXPECT_EQ(surfaceOf(*hit), c.kind);
    }
}

// The shot travels along -Z from z = 0, so a larger z than the hit's lies on the shooter's side.
// The puff must stand off the wall, yet less than 0.1 from the hit.
TEST_F(CombatEffectsTest, EachPuffShowsAtTheHitOffTheSurface) {
    CombatEffects& effects = pool(4);
    box("Wall", {0.0f, 1.0f, -6.0f}, {4.0f, 4.0f, 1.0f});
    play(1, Frame);
    const auto hit = physics.raycast({0.0f, 1.0f, 0.0f}, {0, 0, -1}, 50.0f, AllLayers);
    ASSERT_TRUE(hit);
    effects.bulletHit(*hit);
    ASSERT_EQ(effects.showing(), 1);
    const BillboardEffect* puff = engine.world().findObjectOfType<BillboardEffect>();
    ASSERT_TRUE(puff);
    EXPECT_EQ(puff->kind, BillboardKind::Impact);
    EXPECT_GT(puff->gameObject().position().z, hit->point.z) << "on the shooter's side of the wall";
    EXPECT_LT(glm::length(puff->gameObject().position() - hit->point), 0.1f);
}

}  // namespace
}  // namespace aegis::game::testing
