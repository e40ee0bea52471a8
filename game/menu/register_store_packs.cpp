#include "game/menu/register_store_packs.h"

#include <functional>
#include <utility>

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

// One key of a record object: how it is read into the record and written from it.
template <class R>
struct RecordKey {
    const char* name;
    std::function<std::string(const Json&, R&, ReadContext&)> read;
    std::function<Json(const R&, WriteContext&)> write;
};

template <class R, class F>
RecordKey<R> key(const char* name, F R::*member) {
    return {name,
            [member](const Json& j, R& record, ReadContext& ctx) { return FieldCodec<F>::read(j, record.*member, ctx); },
            [member](const R& record, WriteContext& ctx) { return FieldCodec<F>::write(record.*member, ctx); }};
}

template <class R>
std::string readRecord(const Json& j, R& out, ReadContext& ctx, const std::vector<RecordKey<R>>& keys, const char* what) {
    if (!j.is_object()) return std::string("expected a ") + what + " object, got " + describeJson(j);
    for (const auto& [name, value] : j.items()) {
        const RecordKey<R>* found = nullptr;
        for (const auto& k : keys)
            if (name == k.name) found = &k;
        if (!found) return "unknown key '" + name + "' in a " + what;
        if (auto error = found->read(value, out, ctx); !error.empty()) return name + ": " + error;
    }
    return {};
}

template <class R>
Json writeRecord(const R& record, WriteContext& ctx, const std::vector<RecordKey<R>>& keys) {
    Json j = Json::object();
    for (const auto& k : keys) j[k.name] = k.write(record, ctx);
    return j;
}

const std::vector<RecordKey<game::WatchVideoAttributes>>& videoKeys() {
    using R = game::WatchVideoAttributes;
    static const std::vector<RecordKey<R>> keys{key("isItemAvaiableOnRewardedVideo", &R::isItemAvaiableOnRewardedVideo),
                                                key("totalVideosCount", &R::totalVideosCount)};
    return keys;
}

const std::vector<RecordKey<game::SubCategoryAttributes>>& packKeys() {
    using R = game::SubCategoryAttributes;
    static const std::vector<RecordKey<R>> keys{
        key("itemName", &R::itemName),   key("purchaseType", &R::purchaseType), key("itemQuantity", &R::itemQuantity),
        key("itemSprite", &R::itemSprite), key("itemPrice", &R::itemPrice),     key("itemKey", &R::itemKey),
        key("watchVideo", &R::watchVideo)};
    return keys;
}

const std::vector<RecordKey<game::StoreCategory>>& categoryKeys() {
    using R = game::StoreCategory;
    static const std::vector<RecordKey<R>> keys{
        key("category", &R::category),           key("sprSelected", &R::sprSelected),
        key("sprUnSelected", &R::sprUnSelected), key("sprCategoryIcon", &R::sprCategoryIcon),
        key("haveSubCategories", &R::haveSubCategories), key("subCategories", &R::subCategories)};
    return keys;
}

}  // namespace

template <>
struct FieldCodec<game::WatchVideoAttributes> {
    static constexpr const char* typeName = "video offer";
    static std::string read(const Json& j, game::WatchVideoAttributes& out, ReadContext& ctx);
    static Json write(const game::WatchVideoAttributes& v, WriteContext& ctx);
};
template <>
struct FieldCodec<game::SubCategoryAttributes> {
    static constexpr const char* typeName = "store pack";
    static std::string read(const Json& j, game::SubCategoryAttributes& out, ReadContext& ctx);
    static Json write(const game::SubCategoryAttributes& v, WriteContext& ctx);
};
template <>
struct FieldCodec<game::StoreCategory> {
    static constexpr const char* typeName = "store category";
    static std::string read(const Json& j, game::StoreCategory& out, ReadContext& ctx);
    static Json write(const game::StoreCategory& v, WriteContext& ctx);
};

std::string FieldCodec<game::WatchVideoAttributes>::read(const Json& j, game::WatchVideoAttributes& out, ReadContext& ctx) {
    return readRecord(j, out, ctx, videoKeys(), "video offer");
}

Json FieldCodec<game::WatchVideoAttributes>::write(const game::WatchVideoAttributes& v, WriteContext& ctx) {
    return writeRecord(v, ctx, videoKeys());
}

std::string FieldCodec<game::SubCategoryAttributes>::read(const Json& j, game::SubCategoryAttributes& out, ReadContext& ctx) {
    if (auto error = readRecord(j, out, ctx, packKeys(), "store pack"); !error.empty()) return error;
    // A pack that could take money for nothing, or pay into no stored value, is bad scene data.
    if (out.purchaseType != game::PurchaseType::Cash && out.purchaseType != game::PurchaseType::Gold)
        return "purchaseType: expected 0 (cash) or 1 (gold), got " + std::to_string(static_cast<int>(out.purchaseType));
    if (out.itemPrice < 0) return "itemPrice: a price cannot be below 0, got " + std::to_string(out.itemPrice);
    if (out.itemQuantity < 0) return "itemQuantity: a pack cannot take away, got " + std::to_string(out.itemQuantity);
    if (out.itemKey.empty()) return "itemKey: a pack needs the stored value it adds to";
    return {};
}

Json FieldCodec<game::SubCategoryAttributes>::write(const game::SubCategoryAttributes& v, WriteContext& ctx) {
    return writeRecord(v, ctx, packKeys());
}

std::string FieldCodec<game::StoreCategory>::read(const Json& j, game::StoreCategory& out, ReadContext& ctx) {
    return readRecord(j, out, ctx, categoryKeys(), "store category");
}

Json FieldCodec<game::StoreCategory>::write(const game::StoreCategory& v, WriteContext& ctx) {
    return writeRecord(v, ctx, categoryKeys());
}

}  // namespace aegis

namespace aegis::game {

// The store's categories and packs, and the free-cash panel.
void registerStorePackComponents(TypeRegistry& registry) {
    registry.add<GameStoreManager>("GameStoreManager");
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
