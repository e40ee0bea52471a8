#pragma once
// A listener written in scene data: an operation of a registered component on an object, with
// fixed arguments, run through the type registry when the widget's event fires. In a scene:
//   "onClick": [ { "target": "/HUD/Controller", "component": "UIController",
//                  "operation": "zoomBtnOnClick", "args": [] } ]
// An event that carries a value (a slider's number, a toggle's state) passes it as one more argument
// when the operation takes one more than `args` holds.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object_ref.h"
#include "engine/data/field_codec.h"

namespace aegis {

class Component;
class GameObject;
class TypeRegistry;

struct PersistentCall {
    Ref<GameObject> target;
    std::string component;
    std::string operation;
    std::vector<Json> args;
};

// Whether the call can run, checked without running it, and why not.
Status checkPersistentCall(const PersistentCall& call, const TypeRegistry& types, bool eventHasValue);
// Runs it, or says why it did not run.
Status runPersistentCall(const PersistentCall& call, const TypeRegistry& types, const Json* eventValue);

// Run every call in order, writing a log line ("Button /Canvas/Ok: onClick: ...") for each that fails.
void runPersistentCalls(const Component& sender, std::string_view eventName, const std::vector<PersistentCall>& calls,
                        const Json* eventValue);
// Writes a log line for each call that could not run, so bad scene data is reported when it loads.
void reportBadPersistentCalls(const Component& sender, std::string_view eventName,
                              const std::vector<PersistentCall>& calls, bool eventHasValue);

template <>
struct FieldCodec<PersistentCall> {
    static constexpr const char* typeName = "call";
    static Status read(const Json& j, PersistentCall& out, ReadContext& ctx);
    static Json write(const PersistentCall& call, WriteContext& ctx);
};

}  // namespace aegis
