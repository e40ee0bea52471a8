/*
 * Checks how a player's weapon objects are built, chosen and switched, and how the grenade slot
 * decides the grenade kind. The fixture registers three weapon names, the tests put a player
 * together from them, and the slot number is then compared with which weapon objects are active. A
 * switch through switchToSlot or selectWeapon takes game time, so tests run the world before they
 * read the new slot. equipSelectedWeapon and setFirstWeaponSlot are read straight after the call.
 */
#include "tests/game/player_test_range.h"

namespace aegis::game::testing {
namespace {

class WeaponSlots : public PlayerRange {
protected:
    WeaponSlots() {
        for (const char* name : {"pistol_t", "rifle_t", "sniper_t"}) addWeapon(name);
    }
    // Which weapon objects are out, by slot.
    static std::vector<bool> shown(const PlayerRig& rig) {
        std::vector<bool> out;
        // One entry per slot, so a player with nothing in hand gives all false rather than an
        // empty vector.
        for (std::size_t slot = 0; slot < rig.weapons->weaponCount(); ++slot)
            out.push_back(rig.weapons->weapon(static_cast<int>(slot))->gameObject().activeSelf());
        return out;
    }
};

TEST_F(WeaponSlots, SelectedWeaponPicksTheFirstSlotAndIsClampedIntoTheList) {
    struct Case {
        int stored;
        int slot;
        bool logged;
    };
    // With three weapons the last slot is 2, so a stored 3 or 9 ends at 2 and -1 at 0, each with a
    // warning; 0 and 2 pass silently.
    const Case cases[] = {{0, 0, false}, {2, 2, false}, {3, 2, true}, {9, 2, true}, {-1, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Without this, the warning from the stored 3 would still be there and satisfy the later
        // cases.
        Log::clear();
        store->setInt("selectedWeapon", c.stored);
        const PlayerRig rig = player({"pistol_t", "rifle_t", "sniper_t"});
        rig.weapons->equipSelectedWeapon();
        EXPECT_EQ(rig.weapons->currentSlot(), c.slot);
        EXPECT_EQ(rig.weapon().stats().weaponName, rig.weapons->weaponList[static_cast<std::size_t>(c.slot)]);
        EXPECT_EQ(Log::contains("outside the weapon list"), c.logged);
        std::vector<bool> expected(3, false);
        expected[static_cast<std::size_t>(c.slot)] = true;
        EXPECT_EQ(shown(rig), expected);
        engine.world().destroy(*rig.root);
        play(1);
    }
}

TEST_F(WeaponSlots, SelectingASlotPutsTheGunAwayThenBringsTheOtherUp) {
    const PlayerRig rig = player({"pistol_t", "rifle_t", "sniper_t"});
    rig.root->getComponent<PlayerWeapons>()->switchToSlot(2);
    EXPECT_TRUE(rig.weapons->isSwitching());
    EXPECT_EQ(rig.weapons->current(), nullptr) << "no weapon in hand while switching";
    EXPECT_EQ(shown(rig), std::vector<bool>({false, false, false}));
    // Before any time passes the old gun is already away and the new one is not yet out; 0.3
    // seconds is enough to finish.
    run(0.3f);
    EXPECT_FALSE(rig.weapons->isSwitching());
    EXPECT_EQ(rig.weapons->currentSlot(), 2);
    EXPECT_EQ(shown(rig), std::vector<bool>({false, false, true}));

    Log::clear();
    // One past the last slot is refused here, not clamped. Had a switch begun, all three weapons
    // would be hidden at this point.
    rig.weapons->switchToSlot(3);
    EXPECT_TRUE(Log::contains("no weapon slot 3"));
    EXPECT_EQ(rig.weapons->currentSlot(), 2);
    EXPECT_EQ(shown(rig), std::vector<bool>({false, false, true}));
}

TEST_F(WeaponSlots, ButtonsAndScriptsSwitchWeaponsByTheRegisteredOperation) {
    const PlayerRig rig = player({"pistol_t", "rifle_t", "sniper_t"});
    const ComponentTypeInfo* type = types.find("PlayerWeapons");
    ASSERT_NE(type, nullptr);
    ASSERT_NE(type->operation("selectWeapon"), nullptr);
    EXPECT_EQ(type->operation("selectWeapon")->call(*rig.weapons, {Json(1)}).error(), "");
    run(0.3f);
    EXPECT_EQ(rig.weapons->currentSlot(), 1) << "the routine ran on the component";
    // No time is run after this call: it changes the slot at once, unlike selectWeapon above.
    EXPECT_EQ(type->operation("setFirstWeaponSlot")->call(*rig.weapons, {Json(2)}).error(), "");
    EXPECT_EQ(rig.weapons->currentSlot(), 2);
}

TEST_F(WeaponSlots, AWeaponObjectTheScenePlacedIsUsedForItsSlot) {
    GameObject& root = engine.world().createObject("Player");
    // Kept inactive while it is put together, so the weapon list is filled in before the component
    // wakes.
    root.setActive(false);
    GameObject& placed = engine.world().createObject("rifle_t", &root);
    placed.setActive(false);
    PlayerWeapon& scenesRifle = placed.addComponent<PlayerWeapon>();
    auto& weapons = root.addComponent<PlayerWeapons>();
    weapons.weaponList = {"pistol_t", "rifle_t"};
    root.setActive(true);
    ASSERT_EQ(weapons.weaponCount(), 2u);
    EXPECT_EQ(weapons.weapon(1), &scenesRifle);
    EXPECT_EQ(root.childCount(), 2u) << "only the pistol was built";
    EXPECT_EQ(scenesRifle.stats().weaponName, "rifle_t");
    EXPECT_EQ(scenesRifle.bulletsLeft(), 5) << "loaded while still put away";
    EXPECT_EQ(scenesRifle.weaponNumber, 1);
}

TEST_F(WeaponSlots, TheGrenadeSlotChoosesTheKindAndTheListsFirstEntryIsInHand) {
    PlayerRig rig = player({"pistol_t"});
    GameObject& frag = engine.world().createObject("HeldFrag", rig.root);
    GameObject& flash = engine.world().createObject("HeldFlash", rig.root);
    rig.weapons->grenadeList = {Ref<GameObject>(frag), Ref<GameObject>(flash)};
    EXPECT_EQ(rig.weapons->grenadeObject(), &frag);
    rig.weapons->setGrenadeSlot(1);
    EXPECT_EQ(rig.weapons->grenadeKind(), GrenadeKind::Flash);
    rig.weapons->setGrenadeSlot(0);
    EXPECT_EQ(rig.weapons->grenadeKind(), GrenadeKind::Frag);
    // Moves off Frag first; otherwise falling back to the first kind would look the same as
    // ignoring slot 7.
    rig.weapons->setGrenadeSlot(1);
    rig.weapons->setGrenadeSlot(7);
    EXPECT_EQ(rig.weapons->grenadeKind(), GrenadeKind::Frag);
    EXPECT_TRUE(Log::contains("no grenade slot 7"));
}

}  // namespace
}  // namespace aegis::game::testing
