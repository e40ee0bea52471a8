// The weapon store: paying in one batch write, browsing round the real list, the buy / equip
// button and the rule that opens the way on to the missions.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/store/memory_store.h"
#include <limits>

#include "game/menu/menu_rewards.h"
#include "game/menu/weapon_purchase.h"
#include "game/menu/weapon_store.h"
#include "game/state/stored_keys.h"
#include "tests/game/menu_test_scene.h"

namespace aegis::game {
namespace {

// Checks price and ownership together in each row: either the balance drops and the weapon's key
// becomes 1, or neither changes.
TEST(WeaponPurchaseTest, ChargesAndOwnsTogetherOrNotAtAll) {
    struct Case {
        PurchaseType type;
        int balance;
        int price;
        PurchaseResult result;
        int balanceAfter;
        bool owned;
    };
    // The two balances around the price, 1500 and 1499, pin the comparison: an equal balance buys,
    // one less does not. The row with price -50 would turn 100 into 150 if it were simply
    // subtracted.
    for (const Case& c : {
             Case{PurchaseType::Cash, 1800, 1500, PurchaseResult::Bought, 300, true},
             Case{PurchaseType::Cash, 1500, 1500, PurchaseResult::Bought, 0, true},  // exactly enough
             Case{PurchaseType::Cash, 1499, 1500, PurchaseResult::NotEnoughMoney, 1499, false},
             Case{PurchaseType::Gold, 10, 25, PurchaseResult::NotEnoughMoney, 10, false},
             Case{PurchaseType::Gold, 40, 25, PurchaseResult::Bought, 15, true},
             Case{PurchaseType::Cash, 100, -50, PurchaseResult::Refused, 100, false},  // a bad price pays nobody
         }) {
        MemoryStore store;
        const std::string key(currencyKey(c.type));
        store.setInt(key, c.balance);
        // Puts a recognisable 77 in the currency that is not being used, so a charge to the wrong
        // one shows up.
        store.setInt(c.type == PurchaseType::Gold ? "Dollars" : "gold", 77);
        EXPECT_EQ(purchaseWeapon(store, c.type, c.price, "SMG"), c.result) << key << " " << c.balance << " " << c.price;
        EXPECT_EQ(store.getInt(key), c.balanceAfter);
        EXPECT_EQ(store.getInt("SMG"), c.owned ? 1 : 0);
        EXPECT_EQ(store.getInt(c.type == PurchaseType::Gold ? "Dollars" : "gold"), 77)
            << "the other currency is untouched";
    }
}

// Builds a weapon screen with a chosen number of models. The world owns the objects; `models` and
// `shop` only point at them.
class WeaponStoreTest : public testing::MenuTest {
protected:
    // Weapons at mission indices 0.. with the given prices; index 1 is free.
    void buildStore(int weaponCount) {
        store->setInt("firsttime", 1);  // not a new player: the starting cash is not written over the test's
        buildMenu();
        GameObject& screen = weapons->gameObject();
        GameObject& showcase = engine.world().createObject("Showcase");
        for (int k = 0; k < weaponCount; ++k) {
            GameObject& model = engine.world().createObject("Model" + std::to_string(k), &showcase);
            auto record = std::make_shared<WeaponRecord>();
            // The name doubles as the key under which ownership is stored, which is why the tests
            // read "Gun2" and "Gun3".
            record->weaponName = "Gun" + std::to_string(k);
            record->damage = 10.0f + k;
            record->magazineSize = 5 + k;
            record->range = 50.0f + k;
            Weapon& weapon = model.addComponent<Weapon>();
            weapon.record = record;
            weapon.weaponObj = &model;
            weapon.weaponIndex = k;
            // Prices follow from the index: even ones cost cash, odd ones gold, each 500 * (k +
            // 1). Index 2 is 1500 cash and index 3 is 2000 gold, while index 1 has a price set but
            // is not for sale.
            weapon.isWeaponPurchaseable = k != 1;
            weapon.purchaseType = k % 2 == 0 ? PurchaseType::Cash : PurchaseType::Gold;
            weapon.weaponPrice = 500 * (k + 1);
            models.push_back(&weapon);
        }
        shop = &addConfigured<WeaponStore>(screen, [&](WeaponStore& s) {
            // Added in index order, so a position in the shop's list equals the weapon's
            // `weaponIndex`.
            for (Weapon* w : models) s.weapons.push_back(w);
            s.txt_WeaponName = &element(screen, "Name", {200, 40}).addComponent<Text>();
            s.txt_WeaponPrice = &element(screen, "Price", {200, 40}).addComponent<Text>();
            GameObject& select = element(screen, "Select", {200, 60});
            select.addComponent<Image>();
            s.btn_SelectWeapon = &select.addComponent<Button>();
            GameObject& next = element(screen, "Next", {200, 60});
            next.addComponent<Image>();
            s.btn_Next = &next.addComponent<Button>();
        });
        // After these frames the store has opened on its first weapon to show, so "selectedWeapon"
        // must be stored before `buildStore`.
        play(2);
    }
    // This text also carries the state: a number while the weapon can be bought, then "Equip",
    // then "Equipped".
    std::string price() const { return shop->txt_WeaponPrice->text; }
    bool nextOpen() const { return shop->btn_Next->interactable(); }

    std::vector<Weapon*> models;
    WeaponStore* shop = nullptr;
};

// From index 1, two steps back go through 0 to 3, and one step forward returns to 0. The wrap uses
// the four weapons actually in the list.
TEST_F(WeaponStoreTest, BrowsingWrapsRoundTheRealListBothWays) {
    store->setInt("selectedWeapon", 1);
    buildStore(4);
    EXPECT_EQ(shop->i, 1) << "the store opens on the equipped weapon";
    shop->PreBtn();
    shop->PreBtn();
    EXPECT_EQ(shop->i, 3) << "before the first comes the last of the four";
    EXPECT_TRUE(models[3]->gameObject().activeSelf());
    EXPECT_FALSE(models[0]->gameObject().activeSelf()) << "one model on show at a time";
    shop->nextBtn();
    EXPECT_EQ(shop->i, 0);
    EXPECT_EQ(shop->txt_WeaponName->text, "Gun0");
}

// One button does both jobs, so it takes two presses: the first pays and marks "Gun2" as owned,
// the second writes 2 to "selectedWeapon". The way on stays shut in between.
TEST_F(WeaponStoreTest, BuyingNeverEquipsAndTheWayOnOpensOnlyOnTheEquippedWeapon) {
    store->setInt("selectedWeapon", 1);
    store->setInt("Dollars", 1500);
    buildStore(6);
    // Opens on index 1: free, owned and equipped.
    EXPECT_EQ(price(), "Equipped");
    EXPECT_TRUE(nextOpen());
    EXPECT_FALSE(shop->btn_SelectWeapon->interactable());

    shop->nextBtn();  // index 2: 1500 cash
    EXPECT_EQ(price(), "1500");
    EXPECT_FALSE(nextOpen());
    shop->OnSelectWeapon2();
    EXPECT_EQ(store->getInt("Dollars"), 0) << "a price equal to the balance is enough";
    EXPECT_EQ(store->getInt("Gun2"), 1);
    EXPECT_EQ(price(), "Equip");
    EXPECT_FALSE(nextOpen()) << "bought, not yet equipped";
    EXPECT_EQ(store->getInt("selectedWeapon"), 1);

    shop->OnSelectWeapon2();
    EXPECT_EQ(store->getInt("selectedWeapon"), 2) << "the weapon's index in the mission's list";
    EXPECT_EQ(price(), "Equipped");
    EXPECT_TRUE(nextOpen());
}

// 10 gold against a price of 2000. The balance and the ownership key must both stay as they were.
TEST_F(WeaponStoreTest, ShortOfMoneyTheSorryPopupExplainsAndNothingChanges) {
    store->setInt("selectedWeapon", 1);
    store->setInt("gold", 10);
    buildStore(6);
    shop->nextBtn();
    shop->nextBtn();  // index 3: 2000 gold
    shop->OnSelectWeapon2();
    EXPECT_TRUE(Log::contains("You don't have enough Gold to purchase this weapon."));
    EXPECT_EQ(popup->title->text, "Sorry!");
    EXPECT_EQ(store->getInt("gold"), 10);
    EXPECT_EQ(store->getInt("Gun3"), 0);
    // Gives the popup time to finish opening before its button is pressed; the second call does
    // the same for closing, since the scale is read right after.
    settle();
    button1->click();  // "Cancel"
    settle();
    EXPECT_FLOAT_EQ(popup->gameObject().localScale().x, 0.0f);
}

// With three weapons the valid indices are 0 to 2, so 40 matches none. The store shows index 0
// with its price of 500 and does not claim it is equipped.
TEST_F(WeaponStoreTest, AWeaponEquippedWithAnIndexOutsideTheStoreStillLetsTheStoreOpen) {
    store->setInt("selectedWeapon", 40);
    buildStore(3);
    EXPECT_EQ(shop->i, 0) << "no weapon is equipped: the store opens on its first";
    EXPECT_EQ(price(), "500");
}

}  // namespace
}  // namespace aegis::game

namespace aegis::game {
namespace {

// Days are plain numbers passed in by the caller, so no real clock is involved. The bonus is due
// whenever the stored day differs from the given one, in either direction.
TEST(MenuGiftsTest, GiftsCreditTogetherAndTheDailyBonusComesOnceADay) {
    MemoryStore store;
    EXPECT_TRUE(dailyBonusDue(store, 20000)) << "never claimed";
    store.setInt("Dollars", 1800);
    store.setInt("gold", std::numeric_limits<int>::max() - 1);
    // Credits 250 cash and 2 gold and records day 20000 as claimed. The gold starts one below the
    // largest int, so adding 2 would overflow without the cap.
    creditGift(store, 250, 2, 20000);
    EXPECT_EQ(store.getInt("Dollars"), 2050);
    EXPECT_EQ(store.getInt("gold"), std::numeric_limits<int>::max()) << "a balance stops at the largest int";
    EXPECT_FALSE(dailyBonusDue(store, 20000));
    EXPECT_TRUE(dailyBonusDue(store, 20001));
    EXPECT_TRUE(dailyBonusDue(store, 19999)) << "a clock set back never locks the bonus away";
    // Without a day argument the gift adds cash (2050 + 300) but does not touch the stored claim
    // day.
    creditGift(store, 300, 0);
    EXPECT_EQ(store.getInt("Dollars"), 2350);
    EXPECT_EQ(store.getInt(StoredKeys::dailyBonusDayKey), 20000) << "free cash leaves the bonus day alone";
}

}  // namespace
}  // namespace aegis::game
