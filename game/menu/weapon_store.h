#pragma once
// The weapon-selection screen: one weapon at a time with its name, damage, magazine and range,
// bought with cash or gold, equipped with a second press; the player goes on to the missions only
// while the weapon on show is the equipped one.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/menu/weapon.h"
#include "game/menu/weapon_item.h"

namespace aegis::game {

class WeaponStore : public Component {
public:
    std::vector<Ref<Weapon>> weapons;
    Ref<WeaponItem> itemWeapon;  // the strip entry template, kept hidden
    Ref<GameObject> pnl_WeaponShowCase;
    int columns = 6;  // strip entries to a row
    glm::vec2 itemSpacing{160.0f, 80.0f};
    std::shared_ptr<const Sprite> spr_Cash, spr_Gold;
    Ref<Text> txt_WeaponName, txt_WeaponDamage, txt_WeaponClip, txt_WeaponRange;
    Ref<Button> btn_SelectWeapon;
    Ref<Text> txt_WeaponPrice;
    Ref<Image> img_WeaponPriceIcon;
    Ref<Button> btn_Next;
    std::shared_ptr<const AudioClip> purchaseSound;  // the till, over the click, when a weapon is bought
    Ref<WeaponItem> currentWeaponItem;
    std::vector<Ref<WeaponItem>> ref_Weapons;
    int i = 0;  // the weapon on show

    void nextBtn();
    void PreBtn();
    void CurrentWeaponDetail(int val);
    void OnSelectWeapon2();
    void OnNext();
    void InitWeapon(WeaponItem& w);

    void awake() override;
    void start() override;

private:
    void InitWeaponStore();
    void InitWeaponStats();
    void SetWeaponModel();
    void SetWeaponsSelectedPanel();
    void BuyWeapon2();
    void purchase(PurchaseType type);
    void ShowPopup(std::string_view str);
    void showDetails(const Weapon& weapon);
    void showOnly(int index);
    void refreshStrip();
    Weapon* weaponAt(int index) const;
    int count() const { return static_cast<int>(weapons.size()); }
};

}  // namespace aegis::game
