#pragma once
// The terrorist's vocabulary as the level data writes it: its type (`Enemies`), its behaviour
// (`Behave`), the type label each type is known by, and the list fields whose content the behaviour
// relies on. Those lists check themselves when a level gives them, so a level with an empty sound
// list or a delay range the wrong way round is a load error naming the field, not a silent stall.
#include <string>
#include <vector>

#include "engine/data/field_codec.h"

namespace aegis::game {

enum class Enemies : int {
    Select = 0,
    Chief = 1,
    Commandor = 2,
    Soldier = 3,
    Ranger = 4,
    Roof = 5,
    rocketLauncher = 6,
    Tactical = 7,
    CustomCover = 8,
    TacticalExpert = 9,
};

enum class Behave : int {
    Select = 0,
    STANDING = 1,
    AIMING_RANDOM = 2,
    AIMING_PLAYER = 3,
    Crouching = 4,
    WALKING = 5,
    RUNING = 6,
    AIMING_WALKING = 7,
    AIMING_WALKING_PLAYER = 8,
    AIMING_RUNING = 9,
    AIMING_RUNING_PLAYER = 10,
    StandingRoof = 11,
    AggressiveBeh = 12,
    TacticalShoot = 13,
    TacticalMove = 14,
    TacticalCover = 15,
    TacticalMoveAndFire = 16,
};

// The label a type sets in `MyName`; empty for the types that keep a label the level preset.
std::string typeLabel(Enemies type);

// A list the behaviour draws from: a level that gives one gives at least one entry.
template <class T>
struct NonEmptyList : std::vector<T> {
    using std::vector<T>::vector;
};

// Whole seconds drawn from entry 0 up to, not including, entry 1: a level that gives one gives
// both entries, the second above the first.
struct WholeRange : std::vector<int> {
    using std::vector<int>::vector;
    bool usable() const { return size() >= 2 && (*this)[1] > (*this)[0]; }
};

// Whole numbers within the members of an enumeration `Last` closes.
template <class E, E Last>
struct BoundedEnumCodec {
    static constexpr const char* typeName = "enum";
    static Status read(const Json& j, E& out, ReadContext& ctx) {
        int raw = 0;
        if (auto read = FieldCodec<int>::read(j, raw, ctx); !read) return read;
        if (raw < 0 || raw > static_cast<int>(Last))
            return Error{"expected a whole number from 0 to " + std::to_string(static_cast<int>(Last)) + ", got " +
                         describeJson(j)};
        out = static_cast<E>(raw);
        return {};
    }
    static Json write(const E& v, WriteContext&) { return static_cast<int>(v); }
};

}  // namespace aegis::game

namespace aegis {

template <>
struct FieldCodec<game::Enemies> : game::BoundedEnumCodec<game::Enemies, game::Enemies::TacticalExpert> {};
template <>
struct FieldCodec<game::Behave> : game::BoundedEnumCodec<game::Behave, game::Behave::TacticalMoveAndFire> {};

template <class T>
struct FieldCodec<game::NonEmptyList<T>> {
    static constexpr const char* typeName = "list";
    static Status read(const Json& j, game::NonEmptyList<T>& out, ReadContext& ctx) {
        if (auto read = FieldCodec<std::vector<T>>::read(j, out, ctx); !read) return read;
        if (out.empty()) return Error{"expected at least one entry, got an empty list"};
        return {};
    }
    static Json write(const game::NonEmptyList<T>& v, WriteContext& ctx) {
        return FieldCodec<std::vector<T>>::write(v, ctx);
    }
};

template <>
struct FieldCodec<game::WholeRange> {
    static constexpr const char* typeName = "list";
    static Status read(const Json& j, game::WholeRange& out, ReadContext& ctx) {
        if (auto read = FieldCodec<std::vector<int>>::read(j, out, ctx); !read) return read;
        if (!out.usable())
            return Error{"expected [minimum, maximum] with the maximum above the minimum, got " + describeJson(j)};
        return {};
    }
    static Json write(const game::WholeRange& v, WriteContext& ctx) { return FieldCodec<std::vector<int>>::write(v, ctx); }
};

}  // namespace aegis
