/*
 * Ties the store's components and records to scene data by name. Each record has a function that
 * builds its key table once, and a codec whose read and write hand the work to that table; the
 * pack codec also refuses values the store could not sell. registerStorePackComponents then lists
 * the components with the fields and operations that scene data may name, the free-cash panel
 * among them. The strings are the contract with the data: a C++ member can be renamed, but
 * changing its string breaks scenes that still use the old one.
 */
#include "game/menu/register_store_packs.h"

#include "engine/data/record_type.h"

#include "engine/data/type_registry.h"
#include "game/menu/category_item.h"
#include "game/menu/game_store_manager.h"
#include "game/menu/store_records.h"
#include "game/menu/store_script.h"
#include "game/menu/ui_store.h"
#include "game/menu/ui_store_sub_category.h"

// In scene data each store record is an object whose keys are its field names; a key left out keeps
// the field's default, an unknown key is an error.
namespace aegis {
namespace {

const RecordType<game::WatchVideoAttributes>& videoType() {
    using R = game::WatchVideoAttributes;
    // Built on the first call and then shared, which C++ guarantees even when threads race to it.
    // The reference returned stays valid until static objects are destroyed at exit.
    static const RecordType<R> type = RecordType<R>("video offer")
                                          .key("isItemAvaiableOnRewardedVideo", &R::isItemAvaiableOnRewardedVideo)
                                          .key("totalVideosCount", &R::totalVideosCount);
    return type;
}

const RecordType<game::SubCategoryAttributes>& packType() {
    using R = game::SubCategoryAttributes;
    static const RecordType<R> type = RecordType<R>("store pack")
                                          .key("itemName", &R::itemName)
                                          .key("purchaseType", &R::purchaseType)
                                          .key("itemQuantity", &R::itemQuantity)
                                          .key("itemSprite", &R::itemSprite)
                                          .key("itemPrice", &R::itemPrice)
                                          .key("itemKey", &R::itemKey)
                                          .key("watchVideo", &R::watchVideo);
    return type;
}

const RecordType<game::StoreCategory>& categoryType() {
    using R = game::StoreCategory;
    // haveSubCategories is a key of its own and is not worked out from the subCategories list, so
    // scene data sets the two separately.
    static const RecordType<R> type = RecordType<R>("store category")
                                          .key("category", &R::category)
                                          .key("sprSelected", &R::sprSelected)
                                          .key("sprUnSelected", &R::sprUnSelected)
                                          .key("sprCategoryIcon", &R::sprCategoryIcon)
                                          .key("haveSubCategories", &R::haveSubCategories)
                                          .key("subCategories", &R::subCategories);
    return type;
}

}  // namespace

// read fills `out` and reports through Status, so a caller must test the result before using the
// record. typeName repeats the name given to the record type above; keep the two texts alike.
template <>
struct FieldCodec<game::WatchVideoAttributes> {
    static constexpr const char* typeName = "video offer";
    static Status read(const Json& j, game::WatchVideoAttributes& out, ReadContext& ctx);
    static Json write(const game::WatchVideoAttributes& v, WriteContext& ctx);
};
template <>
struct FieldCodec<game::SubCategoryAttributes> {
    static constexpr const char* typeName = "store pack";
    static Status read(const Json& j, game::SubCategoryAttributes& out, ReadContext& ctx);
    static Json write(const game::SubCategoryAttributes& v, WriteContext& ctx);
};
template <>
struct FieldCodec<game::StoreCategory> {
    static constexpr const char* typeName = "store category";
    static Status read(const Json& j, game::StoreCategory& out, ReadContext& ctx);
    static Json write(const game::StoreCategory& v, WriteContext& ctx);
};

Status FieldCodec<game::WatchVideoAttributes>::read(const Json& j, game::WatchVideoAttributes& out, ReadContext& ctx) {
    return videoType().read(j, out, ctx);
}

Json FieldCodec<game::WatchVideoAttributes>::write(const game::WatchVideoAttributes& v, WriteContext& ctx) {
    return videoType().write(v, ctx);
}

Status FieldCodec<game::SubCategoryAttributes>::read(const Json& j, game::SubCategoryAttributes& out,
                                                     ReadContext& ctx) {
    // The record is read first because the checks below look at the filled `out`. A refused pack
    // has therefore already overwritten `out`, and its contents must not be used. The currency
    // check is needed because the enum can hold numbers that name no currency: a 2 that came
    // through would be reported as "got 2".
    if (auto read = packType().read(j, out, ctx); !read) return read;
    // A pack that could take money for nothing, or pay into no stored value, is bad scene data.
    if (out.purchaseType != game::PurchaseType::Cash && out.purchaseType != game::PurchaseType::Gold)
        return Error{"purchaseType: expected 0 (cash) or 1 (gold), got " +
                     std::to_string(static_cast<int>(out.purchaseType))};
    // Free is allowed: a price of 0 passes and -1 is refused.
    if (out.itemPrice < 0) return Error{"itemPrice: a price cannot be below 0, got " + std::to_string(out.itemPrice)};
    // The quantity is added to the stored value, so -50 would lower the player's balance on
    // purchase.
    if (out.itemQuantity < 0)
        return Error{"itemQuantity: a pack cannot take away, got " + std::to_string(out.itemQuantity)};
    // An empty object gets past the checks above on its defaults (cash, price 0, quantity 0) and
    // fails here, so itemKey is the one key a pack cannot leave out.
    if (out.itemKey.empty()) return Error{"itemKey: a pack needs the stored value it adds to"};
    return {};
}

// Adds none of read's checks: a price of -5 set in code is passed on as it stands and refused when
// the data is read back.
Json FieldCodec<game::SubCategoryAttributes>::write(const game::SubCategoryAttributes& v, WriteContext& ctx) {
    return packType().write(v, ctx);
}

Status FieldCodec<game::StoreCategory>::read(const Json& j, game::StoreCategory& out, ReadContext& ctx) {
    return categoryType().read(j, out, ctx);
}

Json FieldCodec<game::StoreCategory>::write(const game::StoreCategory& v, WriteContext& ctx) {
    return categoryType().write(v, ctx);
}

}  // namespace aegis

namespace aegis::game {

// The store's categories and packs, and the free-cash panel.
void registerStorePackComponents(TypeRegistry& registry) {
    registry.add<GameStoreManager>("GameStoreManager");
    // A field string is paired with a member and an operation string with a method; here both
    // match the C++ names, odd spellings included, and scene data must use them exactly.
    registry.add<CategoryItem>("CategoryItem")
        .field("btn_Category", &CategoryItem::btn_Category)
        .field("spr_Selected", &CategoryItem::spr_Selected)
        .field("spr_UnSelected", &CategoryItem::spr_UnSelected)
        .field("canvasGroup", &CategoryItem::canvasGroup)
        .field("txt_CategoryName", &CategoryItem::txt_CategoryName)
        .field("category", &CategoryItem::category)
        .operation("OnCategoryClick", &CategoryItem::OnCategoryClick);
    registry.add<UIStoreSubCategory>("UIStoreSubCategory")
        .field("txt_Tittle", &UIStoreSubCategory::txt_Tittle)
        .field("spr_Image", &UIStoreSubCategory::spr_Image)
        .field("txt_Description", &UIStoreSubCategory::txt_Description)
        .field("txt_Price", &UIStoreSubCategory::txt_Price)
        .field("btn_Category", &UIStoreSubCategory::btn_Category)
        .field("img_Currency", &UIStoreSubCategory::img_Currency)
        .field("spr_Cash", &UIStoreSubCategory::spr_Cash)
        .field("spr_Gold", &UIStoreSubCategory::spr_Gold)
        .field("category", &UIStoreSubCategory::category)
        .operation("OnCategory", &UIStoreSubCategory::OnCategory);
    registry.add<UIStore>("UIStore")
        .field("mainCategories", &UIStore::mainCategories)
        .field("item_MainCategory", &UIStore::item_MainCategory)
        .field("item_SubCategory", &UIStore::item_SubCategory)
        .field("pnl_SubCategory", &UIStore::pnl_SubCategory)
        .field("parent_MainCategory", &UIStore::parent_MainCategory)
        .field("parent_SubCategory", &UIStore::parent_SubCategory)
        .field("btn_Back", &UIStore::btn_Back)
        .field("tabSpacing", &UIStore::tabSpacing)
        .field("cardColumns", &UIStore::cardColumns)
        .field("cardSpacing", &UIStore::cardSpacing)
        .operation("GotoCategory", &UIStore::GotoCategory);
    // The labels, the notice and its duration are fields; presses reach the code through the
    // operations. cashPackBtn and getReward take a pack number, the others take nothing.
    registry.add<storeScript>("storeScript")
        .field("pack1Text", &storeScript::pack1Text)
        .field("pack2Text", &storeScript::pack2Text)
        .field("pack3Text", &storeScript::pack3Text)
        .field("TextNoVideo", &storeScript::TextNoVideo)
        .field("txt_CashReceived", &storeScript::txt_CashReceived)
        .field("noVideoSeconds", &storeScript::noVideoSeconds)
        .operation("cashPackBtn", &storeScript::cashPackBtn)
        .operation("removeText", &storeScript::removeText)
        .operation("getReward", &storeScript::getReward)
        .operation("openFreeCash", &storeScript::openFreeCash)
        .operation("closeFreeCash", &storeScript::closeFreeCash)
        .operation("closeCashPopup", &storeScript::closeCashPopup);
}

}  // namespace aegis::game
