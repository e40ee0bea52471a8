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
#include "engine/core/result.h"
#include "engine/data/json_fwd.h"

namespace aegis {

class Component;
class GameObject;
class TypeRegistry;

struct PersistentCall {
    // Out of line, so the headers of widgets and their users need not compile the JSON library.
    PersistentCall();
    PersistentCall(Ref<GameObject> target, std::string component, std::string operation, std::vector<Json> args);
    PersistentCall(const PersistentCall&);
    PersistentCall(PersistentCall&&) noexcept;
    PersistentCall& operator=(const PersistentCall&);
    PersistentCall& operator=(PersistentCall&&) noexcept;
    ~PersistentCall();

    Ref<GameObject> target;
    std::string component;
    std::string operation;
    std::vector<Json> args;
};

// Whether the call can run, checked without running it, and why not.
Status checkPersistentCall(const PersistentCall& call, const TypeRegistry& types, bool eventHasValue);
// Runs it, or says why it did not run.
Status runPersistentCall(const PersistentCall& call, const TypeRegistry& types, const Json* eventValue);

// Run every call in order, writing a log line ("Button /Canvas/Ok: onClick: ...") for each that fails;
// an event that carries a value (a toggle's state, a slider's number) passes it along.
void runPersistentCalls(const Component& sender, std::string_view eventName, const std::vector<PersistentCall>& calls);
void runPersistentCalls(const Component& sender, std::string_view eventName, const std::vector<PersistentCall>& calls,
                        bool eventValue);
void runPersistentCalls(const Component& sender, std::string_view eventName, const std::vector<PersistentCall>& calls,
                        float eventValue);
// Writes a log line for each call that could not run, so bad scene data is reported when it loads.
void reportBadPersistentCalls(const Component& sender, std::string_view eventName,
                              const std::vector<PersistentCall>& calls, bool eventHasValue);

}  // namespace aegis
