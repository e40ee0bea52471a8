// How a terrorist shoots, is hurt and dies: the fire timer against the rate, the bullets that reach
// the player, the alarm raised before the death test, one grenade hurting once, a flash-bang that
// blinds once, and the ragdoll that takes the dead terrorist's place.
#include <gtest/gtest.h>

#include <set>

#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/enemies/terrorist/terrorist_material.h"
#include "game/player/enemies/enemy_corpse_removal.h"
#include "game/player/grenade_blast.h"
#include "tests/game/terrorist_yard.h"

namespace aegis::game::testing {
namespace {

class TerroristCombat : public TerroristYard {
protected:
    TerroristCombat() {
        bakeNavigation();
        playerHealth = &target({0.0f, 0.0f, -20.0f});
    }

    // A terrorist that stands where it is told and does nothing of its own accord.
    TerroristController& standing(const glm::vec3& feet, const std::function<void(TerroristController&)>& more = {}) {
        return terrorist(feet, [&](TerroristController& t) {
            t.CurrentBehave = Behave::Select;
            if (more) more(t);
        });
    }

    static int frames(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

    PlayerHealth* playerHealth = nullptr;
};

TEST_F(TerroristCombat, ItFiresOnceTheShootingTimeExceedsTheRateAndKeepsTheTimeBetweenSpells) {
    TerroristController& t = standing({0.0f, 0.0f, 0.0f}, [](TerroristController& c) {
        c.fireRate = 2.0f;
        c.bulletInaccuracy = 0.0f;
    });
    run(1.2f);
    Animator& anim = *t.Anim;
    anim.setBool("IsShoot", true);
    play(frames(2.0f), Frame);
    EXPECT_EQ(t.shotsFired(), 0);  // exactly 2 s is not more than the rate
    play(1, Frame);
    EXPECT_EQ(t.shotsFired(), 1);
    play(frames(2.0f), Frame);
    EXPECT_EQ(t.shotsFired(), 1);
    play(1, Frame);
    EXPECT_EQ(t.shotsFired(), 2);
    // One second into the next wait, the spell is broken off; the time already spent counts later.
    play(frames(1.0f), Frame);
    anim.setBool("IsShoot", false);
    play(frames(5.0f), Frame);
    anim.setBool("IsShoot", true);
    play(frames(1.0f), Frame);
    EXPECT_EQ(t.shotsFired(), 2);
    play(1, Frame);
    EXPECT_EQ(t.shotsFired(), 3);
    EXPECT_EQ(t.FireBurst, t.FireClipSize - 3);
    // Three shot sounds on the gun's own source, in turn; straight bullets all reach the player.
    EXPECT_EQ(t.audioController->playCount(), 3);
    EXPECT_EQ(t.index, 0);
    run(0.5f);
    EXPECT_FLOAT_EQ(playerHealth->Health, 100.0f - 3 * 5.0f);
}

TEST_F(TerroristCombat, BulletsStopAtWallsAndPassThroughTheirShooter) {
    TerroristController& t = standing({0.0f, 0.0f, 0.0f}, [](TerroristController& c) {
        c.fireRate = 0.5f;
        c.bulletInaccuracy = 0.0f;
    });
    // A wall 5 cm thin between the terrorist and the player: at 100 m/s a bullet crosses it between
    // two frames.
    box("Wall", {0.0f, 1.5f, -10.0f}, {4.0f, 3.0f, 0.05f});
    run(1.2f);
    t.Anim->setBool("IsShoot", true);
    run(3.0f);
    EXPECT_GE(t.shotsFired(), 4);
    EXPECT_FLOAT_EQ(playerHealth->Health, 100.0f);
    EXPECT_FLOAT_EQ(t.Health, 100.0f);
}

TEST_F(TerroristCombat, TheFirstHitAlertsEveryTerroristEvenWhenItKills) {
    struct Case {
        const char* name;
        bool alertFirst;  // the one shot was alerted before
        float damage;
        bool othersAlerted;
        int kills;
    };
    const Case cases[] = {
        {"a killing shot on a quiet terrorist", false, 500.0f, true, 1},
        {"a graze on a quiet terrorist", false, 10.0f, true, 0},
        {"a graze on an alerted terrorist", true, 10.0f, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TerroristController& shot = standing({-3.0f, 0.0f, 0.0f});
        TerroristController& left = standing({0.0f, 0.0f, 0.0f});
        TerroristController& right = standing({3.0f, 0.0f, 0.0f});
        run(1.2f);
        const int killsBefore = level->enemiesKilled;
        if (c.alertFirst) shot.getAlert();
        shoot(shot, "Spine", c.damage);
        EXPECT_EQ(left.alerted(), c.othersAlerted);
        EXPECT_EQ(right.alerted(), c.othersAlerted);
        EXPECT_EQ(level->enemiesKilled - killsBefore, c.kills);
        run(0.1f);
        for (TerroristController* t : engine.world().findObjectsOfType<TerroristController>())
            engine.world().destroy(t->gameObject());
        run(0.1f);
    }
}

TEST_F(TerroristCombat, ADeadTerroristWithoutABodyStopsShootingAndTakesNoMoreHits) {
    TerroristController& t = standing({0.0f, 0.0f, 0.0f}, [](TerroristController& c) {
        c.fireRate = 0.3f;
        c.deadReplacement = nullptr;
    });
    run(1.2f);
    t.Anim->setBool("IsShoot", true);
    shoot(t, "Head", 40.0f);  // 3 × 40: a head shot that kills
    EXPECT_TRUE(t.dead);
    EXPECT_EQ(t.Health, 0.0f);
    EXPECT_EQ(level->enemiesKilled, 1);
    const int heard = sounds(t);
    const int fired = t.shotsFired();
    t.Anim->setBool("IsShoot", true);  // even with the parameter forced back on
    shoot(t, "Spine", 40.0f);
    run(2.0f);
    EXPECT_EQ(t.shotsFired(), fired);
    EXPECT_EQ(sounds(t), heard);
    EXPECT_FALSE(t.Anim->getTrigger("HitTrg"));
    EXPECT_EQ(level->enemiesKilled, 1);
    EXPECT_TRUE(t.gameObject().alive());
}

TEST_F(TerroristCombat, OneGrenadeHurtsOneTerroristOnce) {
    TerroristController& t = standing({0.0f, 0.0f, 0.0f}, [](TerroristController& c) { c.Health = 1000.0f; });
    run(1.2f);
    const glm::vec3 centre{1.2f, 0.3f, 0.0f};
    const FragBlast blast;
    std::set<float> shares;
    for (EnemyDamageRelay* part : t.gameObject().getComponentsInChildren<EnemyDamageRelay>())
        shares.insert(
            std::max(blastDamageAt(blast, glm::length(part->gameObject().position() - centre)), blast.damage * 0.05f));
    const int heardBefore = sounds(t);
    const int reached = explodeFrag(physics, centre, blast);
    EXPECT_GT(reached, 3);  // many of its body parts were inside the blast
    EXPECT_EQ(sounds(t), heardBefore + 1);
    const float loss = 1000.0f - t.Health;
    float nearest = 1e9f;
    for (float share : shares) nearest = std::min(nearest, std::abs(share - loss));
    EXPECT_LT(nearest, 1e-3f) << "lost " << loss << ", not one body part's share of the blast";
    // The next grenade is another blast.
    play(1, Frame);
    explodeFrag(physics, centre, blast);
    EXPECT_LT(t.Health, 1000.0f - loss);
}

TEST_F(TerroristCombat, AFlashBangBlindsOnceForItsTimeAndScattersTheShots) {
    TerroristController& t = standing({0.0f, 0.0f, 0.0f}, [](TerroristController& c) {
        c.flashTime = 5.0f;
        c.bulletInaccuracyWhileFlashed = 3;
    });
    run(1.2f);
    const int heardBefore = sounds(t);
    EXPECT_GT(burstFlash(physics, {0.0f, 1.5f, -3.0f}, FlashBurst{}), 1);
    EXPECT_TRUE(t.isFlashed);
    EXPECT_TRUE(t.Anim->getBool("isFlash"));
    EXPECT_EQ(sounds(t), heardBefore + 1);  // one cry, however many parts saw it
    run(4.9f);
    EXPECT_TRUE(t.isFlashed);
    run(0.2f);
    EXPECT_FALSE(t.isFlashed);
    EXPECT_FALSE(t.Anim->getBool("isFlash"));
    EXPECT_FLOAT_EQ(t.flashTime, 5.0f);
}

TEST_F(TerroristCombat, ADeathLeavesARagdollInTheTerroristsPoseAndClothes) {
    TerroristController& t = standing({2.0f, 0.0f, 1.0f});  // with the prefab's own body
    run(1.2f);
    t.CurrentMat->color = {0.1f, 0.6f, 0.2f, 1.0f};
    GameObject& living = t.gameObject();
    const glm::vec3 headAt = limb(living, "Head").position();
    shoot(t, "Spine", 500.0f);
    GameObject* body = t.deadRagdoll.get();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(living.alive());  // removed in favour of its body
    EXPECT_TRUE(body->activeInHierarchy());
    EXPECT_LT(glm::distance(limb(*body, "Head").position(), headAt), 1e-3f);
    EXPECT_EQ(limb(*body, "Spine").getComponent<MeshRenderer>()->color, glm::vec4(0.1f, 0.6f, 0.2f, 1.0f));
    ASSERT_NE(t.RemoveBodyComponent.get(), nullptr);
    EXPECT_TRUE(t.RemoveBodyComponent->staying());
    for (Rigidbody* part : body->getComponentsInChildren<Rigidbody>()) EXPECT_FALSE(part->isKinematic);
    run(1.5f);
    EXPECT_LT(limb(*body, "Head").position().y, headAt.y - 0.5f);  // it fell
}

}  // namespace
}  // namespace aegis::game::testing
