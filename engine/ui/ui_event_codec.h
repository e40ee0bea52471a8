#pragma once
// How scene data writes a widget's event: the list of its calls. Only the registration files that
// declare event fields include this, so widget headers stay free of the JSON library.
#include <string>
#include <vector>

#include "engine/data/field_codec.h"
#include "engine/ui/ui_event.h"

namespace aegis {

template <>
struct FieldCodec<PersistentCall> {
    static constexpr const char* typeName = "call";
    static Status read(const Json& j, PersistentCall& out, ReadContext& ctx);
    static Json write(const PersistentCall& call, WriteContext& ctx);
};

// In scene data an event is its list of calls.
template <class... Args>
struct FieldCodec<UiEvent<Args...>> {
    static constexpr const char* typeName = "calls";
    static Status read(const Json& j, UiEvent<Args...>& out, ReadContext& ctx) {
        return FieldCodec<std::vector<PersistentCall>>::read(j, out.calls, ctx);
    }
    static Json write(const UiEvent<Args...>& event, WriteContext& ctx) {
        return FieldCodec<std::vector<PersistentCall>>::write(event.calls, ctx);
    }
};

}  // namespace aegis
