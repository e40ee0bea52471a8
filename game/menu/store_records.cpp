#include "game/menu/store_records.h"

#include <functional>
#include <utility>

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
