// The store's packs and free cash: paying for a pack in one batch write, the free-cash counters
// with the videos they need, the tabs and pages built from the scene's records, and the free-cash
// panel played through the scripted ad service.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/packages/ads/scripted_ad_service.h"
#include "engine/store/memory_store.h"
#include "game/ads/ads_manager.h"
#include "game/menu/free_cash_packs.h"
#include "game/menu/game_store_manager.h"
#include "game/menu/pack_purchase.h"
#include "game/menu/store_script.h"
#include "game/menu/ui_store.h"
#include "tests/game/menu_test_scene.h"

namespace aegis::game {
namespace {

// Builds a one-pack record for the tests below. `type` is the currency that gets charged and `key`
// is the stored value that gets credited, so a gold pack sold for cash pairs `PurchaseType::Cash`
// with the key "gold". The name is the same for each record, so tests tell packs apart by their
// price, quantity and key.
SubCategoryAttributes pack(PurchaseType type, int price, int quantity, std::string key) {
    SubCategoryAttributes item;
    item.itemName = "Pack";
    item.purchaseType = type;
    item.itemPrice = price;
    item.itemQuantity = quantity;
    item.itemKey = std::move(key);
    return item;
}

// Runs one purchase per row against a fresh store and then reads back all three stored values, not
// only the two that should move. A refused or unaffordable row therefore has to repeat its
// starting balances in its "after" columns.
TEST(PackPurchaseTest, PaysInItsCurrencyAndAddsItsQuantityOrDoesNothing) {
    // Lets one row start "Other" at `most - 10` and add 100. A plain sum would overflow the int,
    // and the row expects the value to stop at `most`.
    constexpr int most = std::numeric_limits<int>::max();
    struct Case {
        const char* what;
        SubCategoryAttributes item;
        int cash, gold, other;  // balances and the value under "Other" before
        PurchaseResult result;
        int cashAfter, goldAfter, otherAfter;
    };
    // The row that pays in its own currency is the subtle one: price and quantity hit the same
    // key, so 1000 - 300 + 500 must give 1200. Working out both writes from the old balance would
    // leave 700 or 1500, depending on which landed last. The refused rows can all afford their
    // price, so the bad price, quantity, key or currency must be what stops them.
    const Case cases[] = {
        {"500 gold for exactly 1000 cash", pack(PurchaseType::Cash, 1000, 500, "gold"), 1000, 10, 0,
         PurchaseResult::Bought, 0, 510, 0},
        {"a gold pack one short of its cash", pack(PurchaseType::Cash, 1000, 500, "gold"), 999, 10, 0,
         PurchaseResult::NotEnoughMoney, 999, 10, 0},
        {"cash for gold", pack(PurchaseType::Gold, 28, 2500, "Dollars"), 1800, 30, 0, PurchaseResult::Bought, 4300, 2,
         0},
        {"a cash pack short of gold", pack(PurchaseType::Gold, 28, 2500, "Dollars"), 1800, 27, 0,
         PurchaseResult::NotEnoughMoney, 1800, 27, 0},
        {"any other stored value", pack(PurchaseType::Gold, 5, 3, "Other"), 0, 5, 4, PurchaseResult::Bought, 0, 0, 7},
        {"a pack paid in its own currency", pack(PurchaseType::Cash, 300, 500, "Dollars"), 1000, 0, 0,
         PurchaseResult::Bought, 1200, 0, 0},
        {"a value near the largest int stops there", pack(PurchaseType::Cash, 1, 100, "Other"), 1, 0, most - 10,
         PurchaseResult::Bought, 0, 0, most},
        {"a free pack with nothing to spend", pack(PurchaseType::Cash, 0, 2, "Other"), 0, 0, 0, PurchaseResult::Bought,
         0, 0, 2},
        {"a negative price", pack(PurchaseType::Cash, -5, 10, "Other"), 100, 0, 0, PurchaseResult::Refused, 100, 0, 0},
        {"a negative quantity", pack(PurchaseType::Cash, 5, -10, "Other"), 100, 0, 50, PurchaseResult::Refused, 100, 0,
         50},
        {"no key", pack(PurchaseType::Cash, 5, 10, ""), 100, 0, 0, PurchaseResult::Refused, 100, 0, 0},
        {"no currency", pack(static_cast<PurchaseType>(7), 5, 10, "Other"), 100, 100, 0, PurchaseResult::Refused, 100,
         100, 0},
    };
    Log::setEcho(false);
    for (const Case& c : cases) {
        // A new store for each row keeps one row's balances from leaking into the next.
        MemoryStore store;
        // The key names are written out here rather than taken from the code under test, so a
        // renamed currency key makes these rows fail.
        store.setInt("Dollars", c.cash);
        store.setInt("gold", c.gold);
        store.setInt("Other", c.other);
        EXPECT_EQ(purchasePack(store, c.item), c.result) << c.what;
        EXPECT_EQ(store.getInt("Dollars"), c.cashAfter) << c.what;
        EXPECT_EQ(store.getInt("gold"), c.goldAfter) << c.what;
        EXPECT_EQ(store.getInt("Other"), c.otherAfter) << c.what;
    }
}

// A store whose transactions never commit, while single writes still land: whatever a purchase or
// a payout writes outside its one transaction shows up here as money half paid.
class FailingTransactions final : public SettingsStore {
public:
    // Reads go straight to `inner`, so the code under test sees the seeded balances and decides to
    // buy or pay as it would with a working store.
    int getInt(std::string_view k, int d) const override { return inner.getInt(k, d); }
    float getFloat(std::string_view k, float d) const override { return inner.getFloat(k, d); }
    std::string getString(std::string_view k, std::string_view d) const override { return inner.getString(k, d); }
    // Single writes land at once and are not counted. That is what exposes a price or counter
    // written outside the batch.
    void setInt(std::string_view k, int v) override { inner.setInt(k, v); }
    void setFloat(std::string_view k, float v) override { inner.setFloat(k, v); }
    void setString(std::string_view k, std::string_view v) override { inner.setString(k, v); }
    bool hasKey(std::string_view k) const override { return inner.hasKey(k); }
    void deleteKey(std::string_view k) override { inner.deleteKey(k); }
    void deleteAll() override { inner.deleteAll(); }
    std::optional<StoredValue> get(std::string_view k) const override { return inner.get(k); }
    // Counts the batch before deciding its fate, so dropped batches are counted too. `apply`
    // returns nothing and this one drops the batch without a sign, so the caller cannot tell that
    // its write was lost.
    void apply(const StoreBatch& batch) override {
        ++attempts;
        if (!failing) inner.apply(batch);
    }

    // Public so that a test can seed and check the real contents directly, without going through
    // the wrapper.
    MemoryStore inner;
    // Starts out dropping batches. A test clears it partway through to see what the next
    // transaction does.
    bool failing = true;
    int attempts = 0;
};

// The calls still report success while the batches are dropped, so the proof lies in the stored
// values. If the first purchase took its price with a single write, "Dollars" would read 2800
// instead of 5000.
TEST(PackPurchaseTest, APurchaseOrPayoutIsOneTransactionSoAFailureLeavesNothingHalfPaid) {
    FailingTransactions store;
    store.inner.setInt("Dollars", 5000);
    store.inner.setInt("gold", 40);
    store.inner.setInt("pack2", 2);  // the next video completes pack 2

    EXPECT_EQ(purchasePack(store, pack(PurchaseType::Cash, 2200, 25, "gold")), PurchaseResult::Bought);
    // Affordable from the 40 gold seeded above, since the 25 gold of the first purchase never
    // landed. A price written on its own would leave 12 gold.
    EXPECT_EQ(purchasePack(store, pack(PurchaseType::Gold, 28, 2500, "Dollars")), PurchaseResult::Bought);
    // The stored 2 becomes 3, which is the pack's target, so the call reports a payout even though
    // its batch is dropped. The cash and the counter reset travel in that one batch.
    EXPECT_TRUE(countWatchedVideo(store, *freeCashPack(2)).paid);
    // Three calls, three batches. A purchase that sent its price and its goods separately would
    // raise this number even if each part were a batch.
    EXPECT_EQ(store.attempts, 3) << "each is one transaction";
    EXPECT_EQ(store.inner.getInt("Dollars"), 5000);
    EXPECT_EQ(store.inner.getInt("gold"), 40);
    EXPECT_EQ(store.inner.getInt("pack2"), 2)
        << "a payout that did not land keeps its count, so the next video pays it";

    // From here on batches land. The counter still holds 2, so one more video pays: 5000 + 4000 =
    // 9000, and the counter goes back to 0 in the same step.
    store.failing = false;
    EXPECT_TRUE(countWatchedVideo(store, *freeCashPack(2)).paid);
    EXPECT_EQ(store.inner.getInt("Dollars"), 9000);
    EXPECT_EQ(store.inner.getInt("pack2"), 0);
}

// Plays a run of videos that goes past the payout for each pack, to show that the count restarts.
// The payout video itself leaves 0, never the target number, both in the returned count and in the
// store.
TEST(FreeCashPackTest, EachPackPaysOnItsLastVideoAndCountsAgainFromZero) {
    struct Case {
        int number;
        std::vector<int> labels;  // what its label shows after each video
        int payout;
    };
    // The position of the first 0 gives the number of videos needed: two for pack 1, three for
    // pack 2 and five for pack 3. Pack 1 runs through two rounds, so its cash ends at 100 + 2 *
    // 2000 = 4100, while pack 3 pays once and ends at 10100.
    const Case cases[] = {{1, {1, 0, 1, 0}, 2000}, {2, {1, 2, 0, 1}, 4000}, {3, {1, 2, 3, 4, 0, 1}, 10000}};
    for (const Case& c : cases) {
        MemoryStore store;
        store.setInt("Dollars", 100);
        // `freeCashPack` returns a pointer that is null for an unknown number. Dereferencing it
        // unchecked is fine here because the rows use only 1, 2 and 3.
        const FreeCashPack& p = *freeCashPack(c.number);
        int payouts = 0;
        for (std::size_t k = 0; k < c.labels.size(); ++k) {
            const VideoCounted counted = countWatchedVideo(store, p);
            EXPECT_EQ(counted.count, c.labels[k]) << "pack " << c.number << ", video " << k + 1;
            EXPECT_EQ(counted.paid, c.labels[k] == 0) << "pack " << c.number << ", video " << k + 1;
            payouts += counted.paid ? 1 : 0;
            // The stored counter must match the returned count after every video, since the next
            // call continues from the store.
            EXPECT_EQ(store.getInt(p.counterKey), c.labels[k]);
        }
        EXPECT_EQ(store.getInt("Dollars"), 100 + payouts * c.payout) << "pack " << c.number;
        // The pack's own counter was just checked against its last label, so a sum equal to that
        // label means the other two added nothing.
        EXPECT_EQ(store.getInt("pack1") + store.getInt("pack2") + store.getInt("pack3"), c.labels.back())
            << "no other pack counts";
    }
    // Packs are numbered from 1, so 0 and 4 are the nearest numbers on either side of the valid
    // range. Callers that take a number from elsewhere have to test for null first.
    EXPECT_EQ(freeCashPack(0), nullptr);
    EXPECT_EQ(freeCashPack(4), nullptr);
}

// A count past the target pays once and drops to 0; the surplus is not carried over, so 9 does not
// become a head start on the next round. A value that cannot be a count is treated as 0, and the
// video just watched makes it 1.
TEST(FreeCashPackTest, AStoredCountPastItsTargetPaysAndGarbageCountsFromZero) {
    Log::setEcho(false);
    // What "pack2" holds before the video: a whole number, a fraction or a word.
    struct Case {
        const char* what;
        // A batch rather than an int, because the bad values include a string and a float stored
        // under the same key.
        StoreBatch stored;
        bool paid;
        int countAfter;
        const char* logged;  // "" for nothing
    };
    // The lowest int is there beside -4 to cover the far end of the range: it too must restart at
    // 1 with a log line.
    const Case cases[] = {
        {"past the target", StoreBatch().setInt("pack2", 9), true, 0, "is past its 3 videos"},
        {"exactly one short", StoreBatch().setInt("pack2", 2), true, 0, ""},
        {"below 0", StoreBatch().setInt("pack2", -4), false, 1, "is below 0"},
        {"the lowest int", StoreBatch().setInt("pack2", std::numeric_limits<int>::min()), false, 1, "is below 0"},
        {"a word", StoreBatch().setString("pack2", "lots"), false, 1, "is not a count of videos"},
        {"a fraction", StoreBatch().setFloat("pack2", 2.5f), false, 1, "is not a count of videos"},
    };
    for (const Case& c : cases) {
        // The log is shared between rows, so without this a message from an earlier row could
        // satisfy a later one or break a row that expects silence.
        Log::clear();
        MemoryStore store;
        store.setInt("Dollars", 0);
        store.apply(c.stored);
        const VideoCounted counted = countWatchedVideo(store, *freeCashPack(2));
        EXPECT_EQ(counted.paid, c.paid) << c.what;
        EXPECT_EQ(counted.count, c.countAfter) << c.what;
        EXPECT_EQ(store.getInt("pack2"), c.countAfter) << c.what;
        EXPECT_EQ(store.getInt("Dollars"), c.paid ? 4000 : 0) << c.what;
        // The failure text in the second branch calls `front()` on the log lines. That is only
        // evaluated when the expectation fails, which is when the list has at least one entry.
        if (*c.logged)
            EXPECT_TRUE(Log::contains(c.logged)) << c.what;
        else
            EXPECT_TRUE(Log::lines().empty()) << c.what << ": " << Log::lines().front();
    }
}

}  // namespace
}  // namespace aegis::game

namespace aegis::game::testing {
namespace {

// The store screen as the menu lays it out: tab, page and card templates, and the categories.
class UIStoreTest : public MenuTest {
protected:
    // Builds the screen from three templates (tab, card, page) and two empty parents, then hands
    // `UIStore` the categories to fill them with. Balances a test cares about are seeded before
    // this call. "firsttime" has to be set before `buildMenu`, or the menu treats the player as
    // new and writes its starting cash over them.
    void buildStore(std::vector<StoreCategory> categories) {
        store->setInt("firsttime", 1);
        buildMenu();
        GameObject& screen = element(*root, "Store");
        GameObject& templates = element(screen, "Templates");
        GameObject& tab = element(templates, "Tab", {200, 60});
        tab.addComponent<Image>();
        // `expectOpen` reads the dimming of each tab from this group's alpha, and the picture from
        // the image on the same object as the button.
        tab.addComponent<CanvasGroup>();
        Button& tabButton = tab.addComponent<Button>();
        Text& caption = element(tab, "Caption", {200, 60}).addComponent<Text>();
        addConfigured<CategoryItem>(tab, [&](CategoryItem& c) {
            c.btn_Category = &tabButton;
            c.txt_CategoryName = &caption;
        });
        GameObject& card = element(templates, "Card", {240, 280});
        card.addComponent<Image>();
        Button& cardButton = card.addComponent<Button>();
        Text& title = element(card, "Title", {240, 40}).addComponent<Text>();
        Text& adds = element(card, "Adds", {240, 40}).addComponent<Text>();
        Text& price = element(card, "Price", {240, 40}).addComponent<Text>();
        Image& coin = element(card, "Coin", {40, 40}).addComponent<Image>();
        // These fields point at objects inside the template. The tests read them again through
        // each built card, so every copy must show its own texts and coin rather than the
        // template's.
        addConfigured<UIStoreSubCategory>(card, [&](UIStoreSubCategory& s) {
            s.txt_Tittle = &title;
            s.txt_Description = &adds;
            s.txt_Price = &price;
            s.btn_Category = &cardButton;
            s.img_Currency = &coin;
            s.spr_Cash = cashCoin;
            s.spr_Gold = goldCoin;
        });
        GameObject& page = element(templates, "Page");
        GameObject& tabs = element(screen, "Tabs");
        GameObject& pages = element(screen, "Pages");
        shop = &addConfigured<UIStore>(screen, [&](UIStore& s) {
            // Moved, not copied, so `categories` must not be read again after this.
            s.mainCategories = std::move(categories);
            s.item_MainCategory = tab.getComponent<CategoryItem>();
            s.item_SubCategory = card.getComponent<UIStoreSubCategory>();
            s.pnl_SubCategory = &page;
            s.parent_MainCategory = &tabs;
            s.parent_SubCategory = &pages;
        });
        // The tabs, pages and cards exist only after these frames have run; `tab`, `pageShown` and
        // `card` index into lists that `UIStore` fills.
        play(2);
    }

    // Makes a category whose page flag follows from its packs: an empty list stands for a category
    // that gets a tab but no page.
    static StoreCategory category(std::string name, std::vector<SubCategoryAttributes> packs) {
        StoreCategory c;
        c.category = std::move(name);
        c.sprSelected = selected;
        c.sprUnSelected = unselected;
        // Must come before the move on the next line, because the list's contents cannot be relied
        // on once it has been moved from.
        c.haveSubCategories = !packs.empty();
        c.subCategories = std::move(packs);
        return c;
    }

    CategoryItem& tab(int k) const { return *shop->ref_mainCategories.at(static_cast<std::size_t>(k)); }
    // Pages are numbered separately from tabs, since a category without packs has none. With
    // "Cash", "Gold" and "Offers" there are tabs 0 to 2 but only pages 0 and 1.
    bool pageShown(int k) const { return shop->ref_SubCategories.at(static_cast<std::size_t>(k))->activeSelf(); }
    // Finds a card by its position among the page's children, so the cards must be in the order of
    // the category's packs. An index out of range throws instead of reading past the end.
    UIStoreSubCategory& card(int page, int k) const {
        return *shop->ref_SubCategories.at(static_cast<std::size_t>(page))
                    ->children()
                    .at(static_cast<std::size_t>(k))
                    ->getComponent<UIStoreSubCategory>();
    }
    // Which tab looks open: its chosen picture, fully opaque, deaf to presses; every other dimmed.
    void expectOpen(int open) const {
        // Checks every tab, not just the open one, so a tab that stays lit after another was
        // chosen is caught too.
        for (int k = 0; k < static_cast<int>(shop->ref_mainCategories.size()); ++k) {
            const CategoryItem& t = tab(k);
            const bool isOpen = k == open;
            EXPECT_EQ(t.btn_Category->gameObject().getComponent<Image>()->sprite, isOpen ? selected : unselected) << k;
            EXPECT_FLOAT_EQ(t.canvasGroup->alpha(), isOpen ? 1.0f : 0.35f) << k;
            EXPECT_EQ(t.btn_Category->interactable(), !isOpen) << k;
        }
        EXPECT_EQ(shop->openTab(), open);
    }

    // Static because the static `category` helper uses them. The checks compare the shared
    // pointers, so the very same sprite object has to reach the tab.
    static inline const std::shared_ptr<const Sprite> selected = std::make_shared<Sprite>("on", glm::ivec2(8));
    static inline const std::shared_ptr<const Sprite> unselected = std::make_shared<Sprite>("off", glm::ivec2(8));
    // Copied with the card template, so they are the game's own pictures.
    const std::shared_ptr<const Sprite> cashCoin = engine.service<AssetRegistry>()->get<Sprite>("menu_cash").value();
    // Both coins are looked up while the fixture is being constructed, which works because
    // `engine` belongs to the base class and is ready by then.
    const std::shared_ptr<const Sprite> goldCoin = engine.service<AssetRegistry>()->get<Sprite>("menu_gold").value();
    // Null until `buildStore` has run.
    UIStore* shop = nullptr;
};

// Follows the open tab through presses and direct calls. After each change it checks the tabs'
// looks and the pages separately, because the two can disagree in number.
TEST_F(UIStoreTest, BuildsATabForEveryCategoryAPageForEachWithPacksAndOpensTheSecond) {
    buildStore({category("Cash", {pack(PurchaseType::Gold, 12, 1000, "Dollars"),
                                  pack(PurchaseType::Gold, 28, 2500, "Dollars")}),
                category("Gold", {pack(PurchaseType::Cash, 1000, 500, "gold")}), category("Offers", {})});
    ASSERT_EQ(shop->ref_mainCategories.size(), 3u);
    ASSERT_EQ(shop->ref_SubCategories.size(), 2u) << "a category without packs gets no page";
    EXPECT_EQ(tab(2).txt_CategoryName->text, "Offers");
    EXPECT_EQ(shop->ref_SubCategories[1]->name(), "Gold");
    EXPECT_EQ(shop->ref_SubCategories[0]->children().size(), 2u);
    expectOpen(1);
    EXPECT_FALSE(pageShown(0));
    EXPECT_TRUE(pageShown(1));

    const UIStoreSubCategory& gold = card(1, 0);
    EXPECT_EQ(gold.txt_Description->text, "+ 500 Gold");
    EXPECT_EQ(gold.txt_Price->text, "1000");
    EXPECT_EQ(gold.img_Currency->sprite, cashCoin) << "paid in cash";
    EXPECT_EQ(card(0, 1).txt_Description->text, "+ 2500 Cash");
    EXPECT_EQ(card(0, 1).img_Currency->sprite, goldCoin);
    EXPECT_EQ(card(0, 1).GetCategory(), "Cash");

    tab(0).btn_Category->click();
    expectOpen(0);
    EXPECT_TRUE(pageShown(0));
    EXPECT_FALSE(pageShown(1));
    tab(0).btn_Category->click();  // the open tab takes no press
    expectOpen(0);

    tab(2).btn_Category->click();
    expectOpen(2);
    EXPECT_TRUE(pageShown(0)) << "a category without packs shows the first page";
    EXPECT_FALSE(pageShown(1));

    // `GotoCategory` takes an index from 0, so 1 is "Gold" and 3 is one past the last of the
    // three. The bad index is logged and leaves the open tab as it was.
    shop->GotoCategory(1);
    expectOpen(1);
    EXPECT_TRUE(pageShown(1));
    shop->GotoCategory(3);
    EXPECT_TRUE(Log::contains("UIStore: no store category 3"));
    expectOpen(1);
}

// The store normally opens on index 1, which does not exist here. It falls back to index 0 and
// logs that there is a single category.
TEST_F(UIStoreTest, AStoreOfOneCategoryOpensThatOne) {
    buildStore({category("Gold", {pack(PurchaseType::Cash, 1000, 500, "gold")})});
    expectOpen(0);
    EXPECT_TRUE(pageShown(0));
    EXPECT_TRUE(Log::contains("UIStore: one store category only"));
}

// The pack costs 1000 of 1500 cash, leaving 500, and adds 500 gold to 10. No frame is played
// between the press and the checks, so both the purchase and the refresh of the texts must happen
// inside the click.
TEST_F(UIStoreTest, PressingACardBuysItsPackAndShowsTheNewBalances) {
    store->setInt("Dollars", 1500);
    store->setInt("gold", 10);
    buildStore({category("Cash", {pack(PurchaseType::Gold, 12, 1000, "Dollars")}),
                category("Gold", {pack(PurchaseType::Cash, 1000, 500, "gold")})});
    // The balance texts are attached only after the store has been built and its frames played, so
    // the numbers checked below come from the purchase.
    GameObject& bar = element(*canvas, "Bar");
    UIManager& ui = *UIManager::Instance();
    ui.txt_CashValue = &element(bar, "Cash").addComponent<Text>();
    ui.txt_GoldValue = &element(bar, "Gold").addComponent<Text>();

    card(1, 0).btn_Category->click();
    EXPECT_EQ(store->getInt("Dollars"), 500);
    EXPECT_EQ(store->getInt("gold"), 510);
    EXPECT_EQ(ui.txt_CashValue->text, "500");
    EXPECT_EQ(ui.txt_GoldValue->text, "510");

    card(1, 0).btn_Category->click();  // 500 cash left: not enough, and nothing happens
    EXPECT_EQ(store->getInt("Dollars"), 500);
    EXPECT_EQ(store->getInt("gold"), 510);
    // A scale of 0 is how a closed popup looks in these tests.
    EXPECT_EQ(popup->gameObject().localScale().x, 0.0f) << "no popup";
}

TEST_F(UIStoreTest, TheStoreManagerIsOneForTheWholeGame) {
    GameStoreManager* first = GameStoreManager::Instance();
    // An assertion rather than an expectation, since the lines below dereference the pointer.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "GameStoreManager");
    EXPECT_TRUE(first->gameObject().survivesLoads());
    GameObject& second = engine.world().createObject("AnotherStore");
    second.addComponent<GameStoreManager>();
    // The duplicate is gone only after a frame has run, so the lookups have to wait for it.
    play(1);
    EXPECT_EQ(GameStoreManager::Instance(), first);
    EXPECT_EQ(engine.world().findByPath("/AnotherStore"), nullptr) << "a second manager removes its object";
}

// The free-cash panel with the scripted ad service standing in for the real one.
class FreeCashPanelTest : public MenuTest {
protected:
    // Wires the panel but plays no frame, which leaves each test free to seed the counters before
    // the labels are first filled. The ad service is installed before the `AdsManager` is added.
    FreeCashPanelTest() {
        // Ownership of the service is handed over here; `ads` is a plain pointer used to script
        // what the next video does.
        ads = &installAdService(engine, std::make_unique<ScriptedAdService>());
        GameObject& adsObject = engine.world().createObject("AdsManager");
        addConfigured<AdsManager>(adsObject, [](AdsManager& m) { m.AppKey = "test-key"; });
        store->setInt("firsttime", 1);
        store->setInt("Dollars", 0);
        UIManager& ui = buildMenu();
        GameObject& screen = element(*root, "Store");
        panel = &element(screen, "FreeCash");
        notice = &element(screen, "CashReceived");
        // Starts hidden, so finding it active later shows that a payout opened it.
        notice->setActive(false);
        // The manager holds the panel and the notice, because a payout closes the one and opens
        // the other.
        ui.cashstore = panel;
        ui.Cashpopup = notice;
        GameObject& noVideo = element(*panel, "NoVideo");
        script = &addConfigured<storeScript>(screen, [&](storeScript& s) {
            s.pack1Text = &element(*panel, "Pack1").addComponent<Text>();
            s.pack2Text = &element(*panel, "Pack2").addComponent<Text>();
            s.pack3Text = &element(*panel, "Pack3").addComponent<Text>();
            s.TextNoVideo = &noVideo;
            s.txt_CashReceived = &element(*notice, "Amount").addComponent<Text>();
        });
    }
    // `k` is a pack number from 1 to 3, as in `cashPackBtn`, hence the `k - 1`.
    const std::string& label(int k) const {
        const Ref<Text>* labels[] = {&script->pack1Text, &script->pack2Text, &script->pack3Text};
        return (*labels[k - 1])->text;
    }
    // Presses a pack's button and ends the video either by finishing or by skipping it. The frames
    // let the press and then the outcome take effect before the caller looks. A video must have
    // been made available first, as without one the press only brings up the notice.
    void watch(int pack, bool toTheEnd) {
        script->cashPackBtn(pack);
        play(1);
        if (toTheEnd)
            ads->completeRewardedVideo();
        else
            ads->skipRewardedVideo();
        play(1);
    }

    ScriptedAdService* ads = nullptr;
    GameObject* panel = nullptr;
    GameObject* notice = nullptr;
    storeScript* script = nullptr;
};

TEST_F(FreeCashPanelTest, LabelsStartFromTheStoredCountsAndOnlyWatchedVideosCount) {
    // Stored before the first frame, so the label has to pick it up from the store rather than
    // start at 0.
    store->setInt("pack3", 3);
    play(2);
    EXPECT_EQ(label(1), "0");
    EXPECT_EQ(label(3), "3");
    // Set once; it stays in force for every `watch` below.
    ads->setRewardedVideoAvailable(true);
    play(1);
    watch(3, false);
    EXPECT_EQ(label(3), "3") << "a skipped video counts nothing";
    EXPECT_EQ(store->getInt("pack3"), 3);
    watch(3, true);
    EXPECT_EQ(label(3), "4");
    EXPECT_EQ(store->getInt("Dollars"), 0);
    EXPECT_TRUE(panel->activeSelf());

    // The fifth video for pack 3: the label goes from 4 to 0 instead of 5, and the 10000 lands
    // with it.
    watch(3, true);
    EXPECT_EQ(label(3), "0");
    EXPECT_EQ(store->getInt("Dollars"), 10000);
    EXPECT_EQ(store->getInt("pack3"), 0);
    EXPECT_TRUE(notice->activeSelf()) << "the cash-received notice";
    EXPECT_EQ(script->txt_CashReceived->text, "+ 10000 Cash");
    EXPECT_FALSE(panel->activeSelf()) << "the free-cash panel closes";

    // The panel is closed by now, but the script sits on the screen above it, so the button call
    // still counts.
    watch(1, true);
    EXPECT_EQ(label(1), "1");
    EXPECT_EQ(label(3), "0") << "each pack counts its own videos";
}

// No video is ever made available in this test, so each press on a real pack ends in the notice.
TEST_F(FreeCashPanelTest, WithNoVideoTheNoticeShowsForTwoSecondsAndNothingCounts) {
    play(2);
    script->cashPackBtn(2);
    EXPECT_TRUE(script->TextNoVideo->activeSelf());
    play(30);                // 1 s
    // The 45 frames that follow end 2.5 s after the first press but 1.5 s after this one, so the
    // notice is still up only if this press restarted the time. Another 20 frames make about 2.2
    // s, and it is gone.
    script->cashPackBtn(2);  // a second press: the notice stays 2 s from it
    play(45);
    EXPECT_TRUE(script->TextNoVideo->activeSelf());
    play(20);
    EXPECT_FALSE(script->TextNoVideo->activeSelf());
    EXPECT_EQ(store->getInt("pack2"), 0);
    EXPECT_EQ(label(2), "0");

    // The pack number is checked before anything else happens: the call logs the number, shows no
    // notice and requests no video.
    script->cashPackBtn(9);  // bound to no pack: no video is wasted on it
    EXPECT_TRUE(Log::contains("storeScript: there is no free-cash pack 9"));
    EXPECT_FALSE(script->TextNoVideo->activeSelf());
    EXPECT_EQ(ads->requestCount("showRewardedVideo "), 0u);
}

}  // namespace
}  // namespace aegis::game::testing
