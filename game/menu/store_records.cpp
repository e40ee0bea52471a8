/*
 * Turns the store's records into JSON and back, with packs nested in a category and the video
 * offer nested in a pack. Reading goes from a codec to its record's key table; the pack codec then
 * checks the currency, price, quantity and stored-value key, and the first failing check gives the
 * error. Writing goes straight through the table.
 */
#include "game/menu/store_records.h"

#include "engine/data/record_type.h"

namespace aegis {
namespace {

const RecordType<game::WatchVideoAttributes>& videoType() {
    using R = game::WatchVideoAttributes;
    // The chain of calls finishes before the const object is set, so no caller sees a half-filled
    // table.
    static const RecordType<R> type = RecordType<R>("video offer")
                                          .key("isItemAvaiableOnRewardedVideo", &R::isItemAvaiableOnRewardedVideo)
                                          .key("totalVideosCount", &R::totalVideosCount);
    return type;
}

const RecordType<game::SubCategoryAttributes>& packType() {
    using R = game::SubCategoryAttributes;
    // watchVideo is itself a record, read from an object nested under its key.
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
    // Both tab sprites and the icon are optional in the data: a key left out leaves its pointer
    // null.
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

Status FieldCodec<game::WatchVideoAttributes>::read(const Json& j, game::WatchVideoAttributes& out, ReadContext& ctx) {
    return videoType().read(j, out, ctx);
}

Json FieldCodec<game::WatchVideoAttributes>::write(const game::WatchVideoAttributes& v, WriteContext& ctx) {
    return videoType().write(v, ctx);
}

Status FieldCodec<game::SubCategoryAttributes>::read(const Json& j, game::SubCategoryAttributes& out, ReadContext& ctx) {
    // Returning the table's own error first matters: after a failed read `out` may be partly
    // filled, and checking it could report the wrong cause.
    if (auto read = packType().read(j, out, ctx); !read) return read;
    // A pack that could take money for nothing, or pay into no stored value, is bad scene data.
    if (out.purchaseType != game::PurchaseType::Cash && out.purchaseType != game::PurchaseType::Gold)
        return Error{"purchaseType: expected 0 (cash) or 1 (gold), got " +
                     std::to_string(static_cast<int>(out.purchaseType))};
    // Checks run in order, so a pack with price -1 and quantity -1 reports the price alone.
    if (out.itemPrice < 0) return Error{"itemPrice: a price cannot be below 0, got " + std::to_string(out.itemPrice)};
    if (out.itemQuantity < 0)
        return Error{"itemQuantity: a pack cannot take away, got " + std::to_string(out.itemQuantity)};
    if (out.itemKey.empty()) return Error{"itemKey: a pack needs the stored value it adds to"};
    return {};
}

// Returns Json and not a Status, so there is no way to refuse a pack here; the checks belong to
// read.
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
