/*
 * Presses the grenade, fire, reload and zoom controls of the mission controller and checks the
 * player's input flags, the stored stock and what was thrown. A level's allowance becomes the
 * stock when the mission is set up, a slot or button arms a grenade, and letting go or pressing
 * fire spends it. The gun's return and the flash come about two seconds later, so tests run the
 * clock to one side of that moment or across it. The store, the globals and the world outlive a
 * single case, so tests that loop over cases reset what the next one depends on.
 */
#include "tests/game/mission_test_scene.h"

namespace aegis::game::testing {
namespace {

using Weapons = MissionTest;

LevelSetup allowance(int grenades, int flashBangs) {
    LevelSetup s;
    s.grenades = grenades;
    s.flashBangs = flashBangs;
    return s;
}

TEST_F(Weapons, GrenadeButtonHoldsAGrenadeOnPressAndSpendsOneOnRelease) {
    mission({allowance(3, 0)});
    GameObject* grenade = rig.weapons->grenadeObject();
    gc->throughGrenade(true);
    EXPECT_TRUE(rig.input->grenade);
    EXPECT_TRUE(grenade->activeSelf());
    EXPECT_EQ(stored("Grenades"), 3);
    gc->throughGrenade(false);
    EXPECT_FALSE(rig.input->grenade) << "letting go throws it";
    EXPECT_EQ(stored("Grenades"), 2);
    // Slightly more than the two-second delay, so the check does not depend on the exact frame in
    // which the gun returns.
    run(2.1f);
    EXPECT_FALSE(grenade->activeSelf()) << "the gun comes back 2 s later";
    EXPECT_EQ(hud->grenadeCounter, 2);
}

// With nothing in stock the hand still shows the grenade, but the input flag stays off, so letting
// go throws nothing and the stock stays at 0 and does not go below it.
TEST_F(Weapons, GrenadeButtonWithAnEmptyStockShowsTheGrenadeAndThenTheGunAgain) {
    mission({allowance(0, 0)});
    GameObject* grenade = rig.weapons->grenadeObject();
    gc->throughGrenade(true);
    EXPECT_FALSE(rig.input->grenade);
    EXPECT_TRUE(grenade->activeSelf());
    gc->throughGrenade(false);
    EXPECT_EQ(stored("Grenades"), 0);
    run(2.1f);
    EXPECT_FALSE(grenade->activeSelf());
    EXPECT_TRUE(rig.weapons->weapon(gc->mainGunIndex())->gameObject().activeSelf());
}

TEST_F(Weapons, GrenadeSlotsArmOnlyWhatTheStockHolds) {
    struct Case {
        int grenades, flashBangs, slot;
        bool armed, flash;
    };
    // The last row matters most: two frags in stock must not arm the flash-bang slot, because each
    // slot looks only at its own stock.
    const Case cases[] = {
        {0, 0, 1, false, false}, {0, 0, 2, false, false}, {2, 0, 1, true, false},
        {0, 1, 2, true, true},   {2, 0, 2, false, false},
    };
    mission({allowance(0, 0)});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "slot " << c.slot << " with " << c.grenades << "/" << c.flashBangs);
        store->setInt("Grenades", c.grenades);
        store->setInt("Flashbang", c.flashBangs);
        // The previous row may have left a grenade armed or flash chosen. Both flags are cleared
        // and the gun is selected again, so that each row starts from the same state.
        rig.input->grenade = false;
        Globals::isFlashSelected = false;
        gc->selectMainGun();
        play(1);  // the stock is read every frame
        gc->selectBomb(c.slot);
        EXPECT_EQ(gc->isGrenadeSelected(), c.armed);
        EXPECT_EQ(rig.input->grenade, c.armed);
        EXPECT_EQ(Globals::isFlashSelected, c.flash);
        if (c.armed) {
            EXPECT_EQ(rig.weapons->grenadeKind(), c.flash ? GrenadeKind::Flash : GrenadeKind::Frag);
        }
    }
}

TEST_F(Weapons, AFlashBangThrowCountsDownAndWhitesOutTwoSecondsLaterWithOneBang) {
    mission({allowance(0, 2)});
    EXPECT_EQ(gc->flashCount(), 2);
    gc->selectBomb(2);
    // The source may have played something already, so the bang is measured as an increase over
    // this count.
    const int bangsBefore = gc->music->playCount();
    gc->onFireBtnDown();
    EXPECT_FALSE(rig.input->fire) << "the press throws, it does not shoot";
    EXPECT_FALSE(rig.input->grenade);
    EXPECT_FALSE(gc->isGrenadeSelected());
    EXPECT_EQ(gc->flashCount(), 1);
    EXPECT_EQ(stored("Flashbang"), 1);
    EXPECT_EQ(hud->flashCounter, 1);
    // 1.9 s and then 0.2 s more put one check on each side of the two-second fuse: no white-out
    // yet, then white-out at 2.1 s.
    run(1.9f);
    EXPECT_FALSE(gc->falseEffectObj->activeSelf());
    run(0.2f);
    EXPECT_TRUE(gc->falseEffectObj->activeSelf());
    EXPECT_EQ(gc->music->playCount(), bangsBefore + 1);
}

TEST_F(Weapons, GrenadeButtonsComeBackAfterAThrowOnlyAboveLevelFive) {
    for (const auto& [levelNumber, shown] : {std::pair{5, 0}, std::pair{6, 1}}) {
        SCOPED_TRACE(levelNumber);
        // The store holds a zero-based index, so level number 5 is stored as 4 and number 6 as 5.
        store->setInt("SelectedLevel", levelNumber - 1);
        hud = nullptr;
        mission(std::vector<LevelSetup>(static_cast<std::size_t>(levelNumber), allowance(2, 0)));
        // Drops the pointers to this round's levels. Otherwise the next mission would be given 5 +
        // 6 = 11 levels instead of 6.
        levelObjects.clear();
        gc->selectBomb(1);
        gc->onFireBtnDown();
        EXPECT_EQ(hud->grenadeButtonsShown, shown);
        EXPECT_EQ(stored("Grenades"), 1) << "a frag armed from its slot comes out of the stock";
    }
}

TEST_F(Weapons, FireButtonShootsReloadIsBriefAndZoomWaitsForTheReload) {
    mission();
    gc->onFireBtnDown();
    EXPECT_TRUE(rig.input->fire);
    play(1);
    gc->onFireBtnUp();
    EXPECT_FALSE(rig.input->fire);
    gc->Zooming();
    EXPECT_TRUE(rig.input->zoom);
    gc->reloadWeapon();
    EXPECT_TRUE(rig.input->reload);
    // The reload flag is only a brief pulse, which has to be off again within a quarter of a
    // second.
    run(0.25f);
    EXPECT_FALSE(rig.input->reload);

    PlayerWeapon* gun = rig.weapons->current();
    ASSERT_NE(gun, nullptr);
    // The reload pressed above may or may not still be running here. If it is not, one is started
    // directly, which takes a magazine that is not full, so that the zoom check is made during a
    // reload either way.
    if (!gun->isReloading()) {
        ASSERT_LT(gun->bulletsLeft(), gun->bulletsPerMagazine()) << "the press fired a shot";
        ASSERT_TRUE(gun->reload());
    }
    // Zoom is already on, so a press that got through would switch it off.
    gc->Zooming();
    EXPECT_TRUE(rig.input->zoom) << "no zoom change during a reload";
}

}  // namespace
}  // namespace aegis::game::testing

namespace aegis::game::testing {
namespace {

// Looks only at top-level objects and passes over those already queued for destruction, so it
// counts grenades still in the world and not something held in a hand.
int countNamed(const World& world, const char* name) {
    int n = 0;
    for (const auto& root : world.roots())
        if (root->name() == name && !root->destroyQueued()) ++n;
    return n;
}

// Every way of arming a grenade and then pressing another control throws what the player meant, once,
// and leaves nothing armed: the press after it fires the gun.
TEST_F(Weapons, ArmingAGrenadeThenPressingAnotherControlThrowsAtMostOneAndLeavesNothingArmed) {
    // One row is a way of arming, a control pressed next, and what must have been thrown and be
    // left out of 3 frags and 2 flash-bangs.
    struct Case {
        const char* what;
        int slot;  // selectBomb's 1 frag, 2 flash-bang
        enum Then { FireButton, FragButton, MainGun } then;
        int frags, flashes;             // grenades thrown
        int grenadesLeft, flashesLeft;  // of 3 and 2
    };
    const Case cases[] = {
        {"frag armed, fire pressed", 1, Case::FireButton, 1, 0, 2, 2},
        {"flash-bang armed, fire pressed", 2, Case::FireButton, 0, 1, 3, 1},
        {"flash-bang armed, frag button pressed and let go", 2, Case::FragButton, 1, 0, 2, 2},
        {"frag armed, frag button pressed and let go", 1, Case::FragButton, 1, 0, 2, 2},
        {"frag armed, main gun chosen", 1, Case::MainGun, 0, 0, 3, 2},
        {"flash-bang armed, main gun chosen", 2, Case::MainGun, 0, 0, 3, 2},
    };
    Globals::currentLevelNumber = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the grenades, player and controller of the previous row, which the counts below
        // would otherwise include. The level pointers are emptied with it because their objects
        // are gone.
        engine.world().clear();
        levelObjects.clear();
        mission({allowance(3, 2)});
        play(1);
        gc->selectBomb(c.slot);
        ASSERT_TRUE(gc->isGrenadeSelected());
        play(1);
        switch (c.then) {
        case Case::FireButton:
            gc->onFireBtnDown();
            play(1);
            gc->onFireBtnUp();
            break;
        case Case::FragButton:
            // With a flash-bang armed, this button has to switch over to a frag: one frag is
            // thrown, leaving 2, and both flash-bangs stay in stock.
            gc->throughGrenade(true);
            play(1);
            gc->throughGrenade(false);
            break;
        // Choosing the gun puts the grenade away unused, so the stock stays at 3 and 2.
        case Case::MainGun: gc->selectMainGun(); break;
        }
        play(1);
        EXPECT_EQ(countNamed(engine.world(), "FragGrenade"), c.frags);
        EXPECT_EQ(countNamed(engine.world(), "FlashBang"), c.flashes);
        EXPECT_FALSE(gc->isGrenadeSelected()) << "nothing is left armed";
        EXPECT_FALSE(rig.input->grenade);
        EXPECT_EQ(stored("Grenades"), c.grenadesLeft);
        EXPECT_EQ(stored("Flashbang"), c.flashesLeft);

        // The next pull fires the gun and throws nothing more.
        run(0.5f);
        PlayerWeapon* gun = rig.weapons->current();
        ASSERT_NE(gun, nullptr) << "the gun is back in hand";
        const int before = gun->bulletsLeft();
        // A second pull catches a grenade that was spent but not disarmed: it would throw again
        // instead of firing, and the magazine would not go down.
        gc->onFireBtnDown();
        play(1);
        gc->onFireBtnUp();
        play(1);
        EXPECT_EQ(countNamed(engine.world(), "FragGrenade"), c.frags);
        EXPECT_EQ(countNamed(engine.world(), "FlashBang"), c.flashes);
        EXPECT_EQ(stored("Grenades"), c.grenadesLeft);
        EXPECT_EQ(rig.weapons->current(), gun);
        EXPECT_LT(gun->bulletsLeft(), before) << "the gun fired";
    }
}

}  // namespace
}  // namespace aegis::game::testing
