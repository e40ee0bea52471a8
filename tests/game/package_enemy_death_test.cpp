/*
 * Enemies built from the real prefab are killed here by one shot of 150 damage handed straight to
 * a body part, and the tests check what that death sets off: the ragdoll, the bodies and joints in
 * the physics world, the removal of the corpse, and the loss of its map and radar icons. Time
 * passes only through run(), which plays frames of 1/60 s, so each check belongs to a known moment
 * before or after the shot. Objects that are to vanish are held by Ref, which reads false once
 * they are gone.
 */
#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/packages/minimap/map_canvas.h"
#include "engine/packages/minimap/map_item.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/canvas.h"
#include "game/hud/radar/map_canvas_controller.h"
#include "game/hud/radar/map_marker.h"
#include "game/player/enemies/enemy_corpse_removal.h"
#include "tests/game/package_enemy_range.h"

namespace aegis::game::testing {
namespace {

class PackageEnemyDeath : public PackageEnemyYard {};

TEST_F(PackageEnemyDeath, TheDeadFallAsARagdollPushedAlongTheKillingShot) {
    GameObject& figure = enemy({0.0f, 0.0f, 0.0f});
    run(0.2f);
    for (const Rigidbody* body : figure.getComponentsInChildren<Rigidbody>()) EXPECT_TRUE(body->isKinematic);
    GameObject& head = limb(figure, "Head");
    const glm::vec3 before = head.position();
    part(figure, "Head").receiveShot(playerShot(150.0f, {1.0f, 0.0f, 0.0f}));
    // Fetched anew after the shot, because the ragdoll's bodies only come with the death.
    const auto bodies = figure.getComponentsInChildren<Rigidbody>();
    EXPECT_EQ(bodies.size(), 11u);
    for (const Rigidbody* body : bodies) EXPECT_FALSE(body->isKinematic) << body->gameObject().name();
    EXPECT_FALSE(figure.getComponent<NavMeshAgent>()->enabled());
    EXPECT_FALSE(figure.getComponent<Animator>()->enabled());
    run(1.0f);
    EXPECT_GT(head.position().x - before.x, 0.2f) << "thrown the way the bullet flew";
    EXPECT_LT(head.position().y, before.y - 0.3f) << "and falling";
}

// The living figure is one body in the physics world, whatever its eleven limbs; the ragdoll's
// bodies and joints come with the death and go with the corpse.
TEST_F(PackageEnemyDeath, ALivingEnemyIsOneBodyItsRagdollComesAtDeathAndGoesWithTheCorpse) {
    GameObject& figure = enemy({0.0f, 0.0f, 0.0f});
    figure.getComponent<EnemyCorpseRemoval>()->stayTime = 1.0f;
    run(0.2f);
    EXPECT_EQ(physics.census().bodies, 2) << "the floor and the enemy";
    EXPECT_EQ(physics.census().joints, 0);

    part(figure, "Spine").receiveShot(playerShot(150.0f));
    run(0.1f);
    EXPECT_EQ(physics.census().bodies, 12) << "the floor and eleven limbs";
    // Eleven limbs joined as a tree need one joint fewer than there are limbs, so ten.
    EXPECT_EQ(physics.census().joints, 10);

    const Ref<GameObject> corpse(figure);
    run(1.5f);
    ASSERT_FALSE(corpse);
    EXPECT_EQ(physics.census().bodies, 1) << "only the floor";
    EXPECT_EQ(physics.census().joints, 0);
}

TEST_F(PackageEnemyDeath, TheCorpseIsRemovedAfterItsStayTimeAndNotBefore) {
    GameObject& figure = enemy({0.0f, 0.0f, 0.0f});
    figure.getComponent<EnemyCorpseRemoval>()->stayTime = 3.0f;
    const Ref<GameObject> corpse(figure);
    // Five seconds are longer than the stay time of 3 s, so a count that began at birth instead of
    // death would fail here.
    run(5.0f);
    EXPECT_TRUE(corpse) << "the living stay";
    part(figure, "Spine").receiveShot(playerShot(150.0f));
    // 2.8 s fall short of the 3 s and the 3.2 s reached below exceed them, which pins the removal
    // to a window of 0.4 s.
    run(2.8f);
    EXPECT_TRUE(corpse);
    run(0.4f);
    EXPECT_FALSE(corpse);
}

TEST_F(PackageEnemyDeath, TheCorpseStaysLongerWhileTheGameIsPaused) {
    GameObject& figure = enemy({0.0f, 0.0f, 0.0f});
    figure.getComponent<EnemyCorpseRemoval>()->stayTime = 1.0f;
    const Ref<GameObject> corpse(figure);
    part(figure, "Spine").receiveShot(playerShot(150.0f));
    engine.clock().setTimeScale(0.0f);
    // Twice the stay time passes in frames at time scale 0 and must not count; the 1.2 s after the
    // pause are then enough to remove the corpse.
    run(2.0f);
    EXPECT_TRUE(corpse);
    engine.clock().setTimeScale(1.0f);
    run(1.2f);
    EXPECT_FALSE(corpse);
}

TEST_F(PackageEnemyDeath, AReleasedEnemyIsOnTheMapAndTheRadarUntilItDies) {
    engine.world().createObject("Map").addComponent<MapCanvas>();
    // A HUD radar around the player, who stands 3 m from the enemy.
    GameObject& hud = engine.world().createObject("HUD");
    hud.addComponent<Canvas>();
    GameObject& radarObject = engine.world().createObject("Radar", &hud);
    // Inactive while it is put together, so that it first comes alive with its player, inner map
    // and marker group in place.
    radarObject.setActive(false);
    radarObject.addComponent<RectTransform>();
    radarObject.addComponent<MapCanvasController>().playerTransform = &player({0.0f, 0.0f, 0.0f}).gameObject();
    GameObject& inner = engine.world().createObject("InnerMap", &radarObject);
    inner.addComponent<RectTransform>();
    inner.addComponent<InnerMap>();
    engine.world().createObject("MarkerGroup", &inner).addComponent<MarkerGroup>();
    radarObject.setActive(true);

    GameObject& figure = enemy({0.0f, 0.0f, -3.0f}, false);
    run(0.1f);
    EXPECT_EQ(figure.getComponent<MapItem>()->icon(), nullptr) << "hidden enemies are not shown";
    figure.setActive(true);
    run(0.1f);
    // Both icons are taken as Refs while the enemy lives, since the components that lead to them
    // are gone after the shot.
    const Ref<GameObject> icon(figure.getComponent<MapItem>()->icon());
    ASSERT_TRUE(icon);
    ASSERT_NE(figure.getComponent<MapMarker>(), nullptr);
    const Ref<GameObject> radarIcon(figure.getComponent<MapMarker>()->MarkerImage()->gameObject());
    EXPECT_TRUE(radarIcon->activeSelf()) << "in range of the radar";
    part(figure, "Spine").receiveShot(playerShot(150.0f));
    run(0.1f);
    EXPECT_FALSE(icon);
    EXPECT_FALSE(radarIcon);
    EXPECT_EQ(figure.getComponent<MapItem>(), nullptr) << "the mission's map button cannot bring it back";
    EXPECT_EQ(figure.getComponent<MapMarker>(), nullptr);
}

}  // namespace
}  // namespace aegis::game::testing
