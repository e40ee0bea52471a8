#pragma once
// Enumerations written by name in scene data ("filled" rather than 1), so a scene reads as what it
// means and a misspelt value is an error that lists the right ones. The enum's header keeps its
// names beside it (names[i] is the name of the value i), free of the scene-data library:
//   inline constexpr std::array<std::string_view, 2> imageTypeNames{"simple", "filled"};
// and the registration file that declares the component's fields opts the enum in:
//   template <> struct FieldCodec<ImageType> : NamedEnumCodec<ImageType, imageTypeNames> {};
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/data/field_codec.h"

namespace aegis {

template <class E, const auto& names>
struct NamedEnumCodec {
    static constexpr const char* typeName = "enum";

    static Status read(const Json& j, E& out, ReadContext&) {
        if (j.is_string()) {
            const std::string given = j.get<std::string>();
            for (std::size_t i = 0; i < names.size(); ++i)
                if (names[i] == given) {
                    out = static_cast<E>(i);
                    return {};
                }
        }
        std::string expected = "expected one of";
        for (std::size_t i = 0; i < names.size(); ++i)
            expected += (i == 0 ? " \"" : ", \"") + std::string(names[i]) + "\"";
        return Error{expected + ", got " + (j.is_string() ? "\"" + j.get<std::string>() + "\"" : describeJson(j))};
    }

    static Json write(const E& value, WriteContext&) {
        const auto index = static_cast<std::size_t>(value);
        return index < names.size() ? Json(std::string(names[index])) : Json(nullptr);
    }
};

}  // namespace aegis
