#pragma once
// Records read from JSON objects (weapon records, store packs): each key is declared once, with the
// member it fills, and that one declaration reads, defaults and writes it:
//   RecordType<Pack>("store pack").key("itemName", &Pack::itemName).key("itemPrice", &Pack::itemPrice);
// A key left out keeps the member's default; an unknown key is an error (it is a typo); a required
// key left out is an error too. Values are read with the codecs scene fields use.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/result.h"
#include "engine/data/field_codec.h"

namespace aegis {

template <class R>
class RecordType {
public:
    enum class Presence { Optional, Required };

    explicit RecordType(std::string what) : what_(std::move(what)) {}

    template <class F, class Owner>
    requires std::is_base_of_v<Owner, R> RecordType& key(std::string name, F Owner::*member,
                                                         Presence presence = Presence::Optional) {
        keys_.push_back(
            Key{std::move(name), presence == Presence::Required,
                [member](const Json& j, R& record, ReadContext& ctx) {
                    return FieldCodec<F>::read(j, record.*member, ctx);
                },
                [member](const R& record, WriteContext& ctx) { return FieldCodec<F>::write(record.*member, ctx); }});
        return *this;
    }

    // Reads the keys `j` gives into `out`; the first fault is "KEY: reason".
    Status read(const Json& j, R& out, ReadContext& ctx) const {
        if (!j.is_object()) return Error{"expected a " + what_ + " (a JSON object), got " + describeJson(j)};
        for (const auto& item : j.items())
            if (!find(item.key()))
                return Error{"unknown key '" + item.key() + "' in a " + what_ + " (expected " + names() + ")"};
        for (const Key& k : keys_) {
            const auto given = j.find(k.name);
            if (given == j.end()) {
                if (k.required) return Error{k.name + " is missing"};
                continue;
            }
            if (Status done = k.read(*given, out, ctx); !done) return std::move(done).within(k.name);
        }
        return {};
    }

    Json write(const R& record, WriteContext& ctx) const {
        Json j = Json::object();
        for (const Key& k : keys_) j[k.name] = k.write(record, ctx);
        return j;
    }

private:
    struct Key {
        std::string name;
        bool required = false;
        std::function<Status(const Json&, R&, ReadContext&)> read;
        std::function<Json(const R&, WriteContext&)> write;
    };

    const Key* find(std::string_view name) const {
        for (const Key& k : keys_)
            if (k.name == name) return &k;
        return nullptr;
    }
    std::string names() const {
        std::string list;
        for (const Key& k : keys_) list += (list.empty() ? "" : ", ") + k.name;
        return list;
    }

    std::string what_;
    std::vector<Key> keys_;
};

}  // namespace aegis
