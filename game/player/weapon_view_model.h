#pragma once
// The gun in the player's hands as the player sees it: for the weapon in hand, the model its record
// names (`viewModel`, a prefab of boxes and cylinders on the weapon layer, with its muzzle flash on a
// child "Muzzle"), built the first time that weapon comes up and kept. It sways, bobs with the
// player's speed, kicks on each shot (tipping the view a little with it), dips through a reload and
// comes to the middle of the view while zoomed; looking through a scope it is put aside. It sits on
// the eyes' "WeaponView" object, whose place is the gun's rest place.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "game/player/view_model_motion.h"

namespace aegis::game {

class PlayerCamera;
class PlayerShooting;
class PlayerWeapon;
class PlayerWeapons;

class WeaponViewModel : public Component {
public:
    Ref<PlayerWeapons> weapons;                    // none: the player's above
    Ref<PlayerShooting> shooting;                  // none: the player's above
    Ref<PlayerCamera> camera;                      // none: the eyes above
    std::string fallbackModel = "weapons/pistol";  // shown for a record that names no model

    // The model shown now (null: none, while switching or looking through a scope).
    GameObject* shownModel() const;
    // The model made for a weapon, if it has come up once.
    GameObject* modelOf(const PlayerWeapon& weapon) const;
    const ViewModelPose& pose() const { return pose_; }

    void awake() override;
    void lateUpdate() override;
    void onDisable() override;

private:
    struct Model {
        const PlayerWeapon* weapon = nullptr;
        Ref<GameObject> root;
        Ref<GameObject> flash;
        int shotsSeen = 0;
    };
    Model* modelFor(const PlayerWeapon& weapon);
    GameObject* build(const std::string& prefabName);
    void showFlash(Model& model, bool shot) const;
    float playerSpeed(bool& grounded) const;

    std::vector<Model> models_;
    const PlayerWeapon* inHand_ = nullptr;
    ViewModelMotion motion_;
    ViewModelPose pose_;
    glm::vec3 restPosition_{0.0f};
    bool showing_ = false;
};

}  // namespace aegis::game
