#pragma once
// An entry of the store's weapon strip: the weapon's picture and name, a padlock while it is not
// owned and a frame on the equipped one; a press shows it in the store.
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menu/weapon.h"

namespace aegis::game {

class WeaponStore;

class WeaponItem : public Component {
public:
    Ref<Image> img_Weapon;
    Ref<Button> btn_weapon;
    Ref<GameObject> pnl_Locked;
    Ref<GameObject> pnl_Selected;
    Ref<Text> txt_Weapon;  // its name
    Ref<Weapon> weaponAttributes;
    Ref<WeaponStore> manager;

    void InitWeapon(Weapon& w, WeaponStore& m);
    void SetSelectedPanel(bool val);
    void SetLockedPanel(bool val);
    void OnWeapon();

    void awake() override;
};

}  // namespace aegis::game
