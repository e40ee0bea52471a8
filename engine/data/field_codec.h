#pragma once
// How a field value is read from and written to scene data. Every type a component exposes to
// scenes has a codec; references to objects, components and assets are resolved through the
// context once the whole scene or prefab exists.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/core/result.h"
#include "engine/data/asset_registry.h"
#include "engine/data/json_fwd.h"

namespace aegis {

// What a codec may ask while reading.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    // The object a reference path names: "/Root/Child" (absolute in the scene or prefab being read),
    // "." (the object being read), "./Child" or "../Sibling" (relative to it). Null when missing.
    virtual GameObject* resolveObject(const std::string& path) = 0;
    // The object whose component is being read (relative paths start here).
    virtual GameObject* currentObject() = 0;
    virtual AssetRegistry* assets() = 0;
    // Runs `fixup` once every object of the scene or prefab exists.
    virtual void defer(std::function<Status()> fixup) = 0;
};

// What a codec may ask while writing: the path a reference is written as.
class WriteContext {
public:
    virtual ~WriteContext() = default;
    virtual std::string pathOf(const GameObject& object) = 0;
};

std::string describeJson(const Json& value);  // "a string", "3", "an object" for error messages

// The context of values read outside any scene (arguments, records): no object is near, so a
// reference names nothing, and there are no assets.
class PlainValueContext : public ReadContext {
public:
    GameObject* resolveObject(const std::string&) override { return nullptr; }
    GameObject* currentObject() override { return nullptr; }
    AssetRegistry* assets() override { return nullptr; }
    void defer(std::function<Status()>) override {}
};

template <class T, class Enable = void>
struct FieldCodec;  // undefined: a field of this type cannot be exposed to scenes

template <>
struct FieldCodec<bool> {
    static constexpr const char* typeName = "bool";
    static Status read(const Json& j, bool& out, ReadContext&) {
        if (!j.is_boolean()) return Error{"expected true or false, got " + describeJson(j)};
        out = j.get<bool>();
        return {};
    }
    static Json write(const bool& v, WriteContext&) { return v; }
};

namespace detail {
// Whether a whole number written in a file fits the field it is read into.
template <class T>
bool fitsIn(std::int64_t v) {
    if constexpr (std::is_signed_v<T>)
        return v >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
               v <= static_cast<std::int64_t>(std::numeric_limits<T>::max());
    else
        return v >= 0 && static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
}
template <class T>
bool fitsIn(std::uint64_t v) {
    return v <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
}
template <class T>
bool fitsIn(double v) {
    // max() + 1 is exact in a double for every integer type, so this bound needs no rounding care.
    return v >= static_cast<double>(std::numeric_limits<T>::min()) &&
           v < static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
}
}  // namespace detail

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr const char* typeName = "int";
    static Status read(const Json& j, T& out, ReadContext&) {
        if (j.is_number_unsigned()) return store(j.get<std::uint64_t>(), j, out);
        if (j.is_number_integer()) return store(j.get<std::int64_t>(), j, out);
        if (j.is_number_float() && std::trunc(j.get<double>()) == j.get<double>())
            return store(j.get<double>(), j, out);
        return Error{"expected a whole number, got " + describeJson(j)};
    }
    static Json write(const T& v, WriteContext&) { return v; }

private:
    template <class N>
    static Status store(N value, const Json& j, T& out) {
        if (!detail::fitsIn<T>(value))
            return Error{"expected a whole number from " + std::to_string(+std::numeric_limits<T>::min()) + " to " +
                         std::to_string(+std::numeric_limits<T>::max()) + ", got " + describeJson(j)};
        out = static_cast<T>(value);
        return {};
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr const char* typeName = "float";
    static Status read(const Json& j, T& out, ReadContext&) {
        if (!j.is_number()) return Error{"expected a number, got " + describeJson(j)};
        const double value = j.get<double>();
        if (!(std::abs(value) <= static_cast<double>(std::numeric_limits<T>::max())))
            return Error{"expected a number within range, got " + describeJson(j)};
        out = static_cast<T>(value);
        return {};
    }
    static Json write(const T& v, WriteContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static constexpr const char* typeName = "enum";
    static Status read(const Json& j, T& out, ReadContext& ctx) {
        // Read as its underlying number, so a value the enum cannot hold is an error, not a wrapped cast.
        std::underlying_type_t<T> raw{};
        if (auto read = FieldCodec<std::underlying_type_t<T>>::read(j, raw, ctx); !read) return read;
        out = static_cast<T>(raw);
        return {};
    }
    static Json write(const T& v, WriteContext&) { return static_cast<long long>(v); }
};

template <>
struct FieldCodec<std::string> {
    static constexpr const char* typeName = "string";
    static Status read(const Json& j, std::string& out, ReadContext&) {
        if (!j.is_string()) return Error{"expected a string, got " + describeJson(j)};
        out = j.get<std::string>();
        return {};
    }
    static Json write(const std::string& v, WriteContext&) { return v; }
};

// Vectors are arrays of numbers; a colour is an RGBA vec4 with components 0..1.
template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static constexpr const char* typeName = N == 2 ? "vec2" : N == 3 ? "vec3" : "vec4";
    static Status read(const Json& j, V& out, ReadContext& ctx) {
        const std::string expected = "expected an array of " + std::to_string(N) + " numbers, got ";
        if (!j.is_array() || j.size() != static_cast<std::size_t>(N)) return Error{expected + describeJson(j)};
        V value = out;  // all or nothing: a bad item leaves the field as it was
        for (int i = 0; i < N; ++i)
            if (auto read = FieldCodec<float>::read(j[i], value[i], ctx); !read)
                return Error{expected + describeJson(j) + " (item " + std::to_string(i) + ": " + read.error() + ")"};
        out = value;
        return {};
    }
    static Json write(const V& v, WriteContext&) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<glm::quat> {
    static constexpr const char* typeName = "rotation";
    static Status read(const Json& j, glm::quat& out, ReadContext& ctx) {
        glm::vec3 e;
        if (auto read = FieldCodec<glm::vec3>::read(j, e, ctx); !read) return read;
        out = math::fromEulerDegrees(e);
        return {};
    }
    static Json write(const glm::quat& q, WriteContext& ctx) {
        return FieldCodec<glm::vec3>::write(math::eulerDegrees(q), ctx);
    }
};

namespace detail {
// A reference is written as a path and resolved once the whole tree exists; `bind` takes the
// object found there and says whether it can be used.
template <class R, class Bind>
Status readReference(const Json& j, R& out, ReadContext& ctx, Bind bind) {
    if (j.is_null()) {
        out = nullptr;
        return {};
    }
    if (!j.is_string()) return Error{"expected an object path or null, got " + describeJson(j)};
    const std::string path = j.get<std::string>();
    ctx.defer([&out, path, &ctx, bind]() -> Status {
        GameObject* o = ctx.resolveObject(path);
        if (!o) return Error{"refers to '" + path + "', which does not exist"};
        return bind(*o, out, path);
    });
    return {};
}
}  // namespace detail

// A reference to an object, written as its path; null for none.
template <>
struct FieldCodec<Ref<GameObject>> {
    static constexpr const char* typeName = "object";
    static Status read(const Json& j, Ref<GameObject>& out, ReadContext& ctx) {
        return detail::readReference(j, out, ctx, [](GameObject& o, Ref<GameObject>& ref, const std::string&) {
            ref = &o;
            return Status();
        });
    }
    static Json write(const Ref<GameObject>& v, WriteContext& ctx) { return v ? Json(ctx.pathOf(*v)) : Json(nullptr); }
};

// A reference to a component: the path of its object; the first component of the field's type there.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static constexpr const char* typeName = "component";
    static Status read(const Json& j, Ref<T>& out, ReadContext& ctx) {
        return detail::readReference(j, out, ctx, [](GameObject& o, Ref<T>& ref, const std::string& path) -> Status {
            T* c = o.getComponent<T>();
            if (!c) return Error{"refers to '" + path + "', which has no component of the expected type"};
            ref = c;
            return Status();
        });
    }
    static Json write(const Ref<T>& v, WriteContext& ctx) {
        return v ? Json(ctx.pathOf(v->gameObject())) : Json(nullptr);
    }
};

// An asset, written as its name ("sounds/click"); null for none.
template <class T>
struct FieldCodec<std::shared_ptr<const T>> {
    static constexpr const char* typeName = "asset";
    static Status read(const Json& j, std::shared_ptr<const T>& out, ReadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return {};
        }
        if (!j.is_string()) return Error{"expected an asset name or null, got " + describeJson(j)};
        if (!ctx.assets()) return Error{"no assets can be loaded here"};
        auto asset = ctx.assets()->get<T>(j.get<std::string>());
        if (!asset) return asset.status();
        out = std::move(asset).value();
        return {};
    }
    static Json write(const std::shared_ptr<const T>& v, WriteContext&) {
        return v ? Json(AssetRegistry::nameOf(*v)) : Json(nullptr);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static constexpr const char* typeName = "list";
    static Status read(const Json& j, std::vector<T>& out, ReadContext& ctx) {
        if (!j.is_array()) return Error{"expected a list, got " + describeJson(j)};
        out.clear();
        out.resize(j.size());  // sized up front: deferred references point into the elements
        for (std::size_t i = 0; i < j.size(); ++i)
            if (auto read = FieldCodec<T>::read(j[i], out[i], ctx); !read)
                return std::move(read).within("item " + std::to_string(i));
        return {};
    }
    static Json write(const std::vector<T>& v, WriteContext& ctx) {
        Json a = Json::array();
        for (const auto& item : v) a.push_back(FieldCodec<T>::write(item, ctx));
        return a;
    }
};

}  // namespace aegis
