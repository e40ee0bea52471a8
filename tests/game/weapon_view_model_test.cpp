// The gun the player sees: each weapon's own model from its record, on the weapon layer, a muzzle
// flash and a kick on each shot, the dip through the reload over the record's reload time, and the
// gun put aside for a scope.
#include <filesystem>

#include "engine/render/billboard_effect.h"
#include "engine/render/mesh_renderer.h"
#include "tests/game/weapon_view_range.h"

namespace aegis::game::testing {
namespace {

class WeaponViewModelTest : public WeaponViewRange {};

// The walk takes in inactive children as well, such as the muzzle flash before a shot; one part
// left on another layer would be drawn apart from its gun.
void expectAllOnLayer(const GameObject& object, int layer) {
    EXPECT_EQ(object.layer(), layer) << object.path();
    for (const auto& child : object.children()) expectAllOnLayer(*child, layer);
}

TEST_F(WeaponViewModelTest, EveryShippedWeaponHasAModelOfItsOwnWithAMuzzle) {
    const char* shipped[] = {"pistol", "smg", "assault_rifle", "shotgun", "sniper_rifle", "lmg"};
    std::vector<std::string> list(std::begin(shipped), std::end(shipped));
    const ViewRig rig = viewPlayer(list);
    std::vector<std::string> modelNames;
    for (int slot = 0; slot < static_cast<int>(list.size()); ++slot) {
        SCOPED_TRACE(list[static_cast<std::size_t>(slot)]);
        rig.weapons->setFirstWeaponSlot(slot);
        // The view follows the chosen slot during a frame, so one is played before the model is
        // asked for.
        play(1, Frame);
        GameObject* model = rig.view->shownModel();
        ASSERT_TRUE(model);
        EXPECT_TRUE(model->isChildOf(*rig.viewObject));
        expectAllOnLayer(*model, WeaponLayer);
        // Built of the renderer's shapes, enough of them to read as its weapon.
        EXPECT_GE(model->getComponentsInChildren<MeshRenderer>(true).size(), 8u);
        GameObject* muzzle = model->findChild("Muzzle");
        ASSERT_TRUE(muzzle);
        ASSERT_TRUE(muzzle->getComponent<BillboardEffect>());
        EXPECT_FALSE(muzzle->activeSelf()) << "no flash before a shot";
        modelNames.push_back(model->name());
        // Only the gun in hand shows.
        int shown = 0;
        // Models of the weapons chosen earlier stay as inactive children, so the active ones are
        // counted rather than the children.
        for (const auto& child : rig.viewObject->children()) shown += child->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1);
    }
    std::sort(modelNames.begin(), modelNames.end());
    // std::unique drops only neighbouring duplicates, hence the sort first; it returns the old end
    // just when no name occurs twice.
    EXPECT_EQ(std::unique(modelNames.begin(), modelNames.end()), modelNames.end()) << "six different guns";
    // Coming back to a weapon shows the model made for it, not a new one.
    const std::size_t made = rig.viewObject->children().size();
    rig.weapons->setFirstWeaponSlot(0);
    play(1, Frame);
    EXPECT_EQ(rig.viewObject->children().size(), made);
}

TEST_F(WeaponViewModelTest, ARecordWithoutAModelShowsTheFallbackAndSaysSo) {
    addWeapon("bare");
    // The two records fail differently: one that names no model gets the fallback pistol, while
    // one whose named model cannot be loaded shows no gun at all. Each leaves its own log line.
    addWeapon("broken").viewModel = "weapons/no_such_gun";
    const ViewRig rig = viewPlayer({"bare", "broken"});
    play(1, Frame);
    ASSERT_TRUE(rig.view->shownModel());
    EXPECT_EQ(rig.view->shownModel()->name(), "PistolView");
    EXPECT_TRUE(Log::contains("weapon 'bare' names no view model"));
    rig.weapons->setFirstWeaponSlot(1);
    play(1, Frame);
    EXPECT_FALSE(rig.view->shownModel());
    EXPECT_TRUE(Log::contains("weapons/no_such_gun' did not load"));
}

TEST_F(WeaponViewModelTest, AShotFlashesTheMuzzleAndKicksTheGunAndTheViewWhichThenRecover) {
    addWeapon("rifle").viewModel = "weapons/assault_rifle";
    // Stored before the player is built, so the setting is already there when the weapon's
    // components wake; the shot then comes from the `fire` flag, held for a single frame.
    store->setString("isManualShoot", "YES");
    const ViewRig rig = viewPlayer({"rifle"});
    play(2, Frame);
    const glm::vec3 rest = rig.viewObject->localPosition();
    GameObject* muzzle = rig.view->shownModel()->findChild("Muzzle");
    rig.input->fire = true;
    play(1, Frame);
    rig.input->fire = false;
    EXPECT_TRUE(muzzle->activeSelf());
    // The view looks along -z, so a gun pushed back towards the eye gains z.
    EXPECT_GT(rig.viewObject->localPosition().z - rest.z, 0.005f) << "the gun comes back";
    EXPECT_GT(rig.camera->kickDegrees, 0.1f) << "the view tips up";
    play(1, Frame);  // the look applies the kick the frame after
    // The kick is added to the camera object's own angle, apart from the pitch the player steers.
    // If it leaked into that pitch or the aim, each shot would move the next one off target.
    const float kickedPitch = rig.camera->gameObject().localEulerAngles().x;
    EXPECT_GT(kickedPitch, 0.1f);
    EXPECT_FLOAT_EQ(rig.movement->pitch(), 0.0f) << "the look itself stays where it was";
    EXPECT_NEAR(glm::length(rig.camera->aimDirection() - glm::vec3(0, 0, -1)), 0.0f, 1e-4f)
        << "and so does the aim: the kick only shakes the view";
    run(0.8f);
    EXPECT_FALSE(muzzle->activeSelf()) << "the flash is gone";
    EXPECT_NEAR(rig.camera->kickDegrees, 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(rig.viewObject->localPosition() - rest), 0.0f, 0.01f) << "back at rest, swaying";
}

TEST_F(WeaponViewModelTest, TheReloadDipsTheGunOverTheRecordsReloadTime) {
    WeaponRecord& record = addWeapon("rifle");
    record.viewModel = "weapons/assault_rifle";
    // Two seconds make the fractions easy to follow: 0.5 s in is 0.5 / 2 = 0.25. The last sample,
    // at 2.2 s, is past the end, where the fraction reads 0 again and not 1.
    record.reloadTime = 2.0f;
    store->setString("isManualShoot", "YES");
    const ViewRig rig = viewPlayer({"rifle"});
    play(2, Frame);
    // A round is spent first, so the magazine has room when reload() is asked for and must accept.
    rig.input->fire = true;
    play(1, Frame);
    rig.input->fire = false;
    run(0.6f);  // the kick is over
    ASSERT_TRUE(rig.weapon().reload());
    struct Sample {
        float at;        // seconds into the reload
        float fraction;  // of it done
        bool dipped;     // the gun well below its rest place
    };
    const Sample samples[] = {
        {0.05f, 0.025f, false}, {0.5f, 0.25f, true}, {1.0f, 0.5f, true}, {1.5f, 0.75f, true}, {2.2f, 0.0f, false}};
    float elapsed = 0.0f;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        // Sample times count from the start of the reload, so just the difference is played: from
        // 0.05 to 0.5 that is 0.45 s.
        run(s.at - elapsed);
        elapsed = s.at;
        EXPECT_NEAR(rig.shooting->reloadFraction(), s.fraction, 0.02f);
        // Positive when the gun is below its rest place. The gap between the limits, 0.06 and 0.1,
        // keeps idle sway and the first moments of the dip from counting as dipped.
        const float drop = restPlace.y - rig.viewObject->localPosition().y;
        if (s.dipped) {
            EXPECT_GT(drop, 0.1f);
        } else {
            EXPECT_LT(drop, 0.06f);
        }
    }
    EXPECT_FALSE(rig.weapon().isReloading());
    EXPECT_LT(std::fabs(restPlace.y - rig.viewObject->localPosition().y), 0.01f) << "back up after the reload";
}

TEST_F(WeaponViewModelTest, AScopeHidesTheGunAndASightBringsItToTheMiddle) {
    // The field of view decides the kind of zoom: 15 degrees is treated as a scope and 40 as a
    // sight. Neither record names a model, so the gun shown is the fallback.
    addWeapon("sniper").zoomFieldOfView = 15.0f;
    addWeapon("carbine").zoomFieldOfView = 40.0f;
    const ViewRig rig = viewPlayer({"sniper", "carbine"});
    play(2, Frame);
    rig.input->zoom = true;
    play(2, Frame);
    EXPECT_TRUE(rig.shooting->looksThroughScope());
    EXPECT_FALSE(rig.view->shownModel()) << "the scope has the whole view";
    rig.input->zoom = false;
    play(2, Frame);
    EXPECT_TRUE(rig.view->shownModel());

    rig.weapons->setFirstWeaponSlot(1);
    rig.input->zoom = true;
    // The gun slides to the middle over several frames, so its place is checked after 0.6 s rather
    // than straight after the zoom.
    run(0.6f);
    EXPECT_FALSE(rig.shooting->looksThroughScope());
    ASSERT_TRUE(rig.view->shownModel());
    EXPECT_LT(rig.viewObject->localPosition().x, 0.05f) << "under the line of sight";
}

}  // namespace
}  // namespace aegis::game::testing
