/*
 * Reads, writes, checks and runs the calls that scene data attaches to widget events. Checking and
 * running both go through resolve(), which turns the stored names into a component and an
 * operation, so a call fails its check for the same reasons that would stop it from starting. The
 * functions that take a list of calls share eachFailure(), which finds the type registry through
 * the sender, logs what fails and carries on with the next call. No lookup is kept between
 * firings.
 */
#include "engine/ui/persistent_call.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/data/type_registry.h"
#include "engine/ui/ui_event_codec.h"

namespace aegis {

PersistentCall::PersistentCall() = default;
PersistentCall::PersistentCall(Ref<GameObject> target, std::string component, std::string operation,
                               std::vector<Json> args)
    : target(std::move(target)),
      component(std::move(component)),
      operation(std::move(operation)),
      args(std::move(args)) {}
PersistentCall::PersistentCall(const PersistentCall&) = default;
PersistentCall::PersistentCall(PersistentCall&&) noexcept = default;
PersistentCall& PersistentCall::operator=(const PersistentCall&) = default;
PersistentCall& PersistentCall::operator=(PersistentCall&&) noexcept = default;
PersistentCall::~PersistentCall() = default;

namespace {

// Both pointers are borrowed, and both are set when resolve() succeeds. They are meant for
// immediate use, not for keeping.
struct Resolved {
    Component* component = nullptr;
    const OperationInfo* operation = nullptr;
};

// Stops at the first problem. The names and the argument count are tested before the target, so a
// misspelled operation is reported even when the target is gone too.
Result<Resolved> resolve(const PersistentCall& call, const TypeRegistry& types, bool eventHasValue) {
    Resolved r;
    const ComponentTypeInfo* type = types.find(call.component);
    if (!type) return Error{"no component type named '" + call.component + "'"};
    r.operation = type->operation(call.operation);
    if (!r.operation) return Error{call.component + " has no operation named '" + call.operation + "'"};
    const std::size_t given = call.args.size();
    // For an operation of arity 2, a call with two stored arguments fits any event, and a call
    // with one fits only an event that carries a value, which fills the second place. Only the
    // count is tested here, not the arguments' types.
    if (r.operation->arity != given && !(eventHasValue && r.operation->arity == given + 1))
        return Error{call.component + "." + call.operation + " takes " + std::to_string(r.operation->arity) +
                     " argument(s), the call gives " + std::to_string(given)};
    const GameObject* target = call.target.get();
    if (!target) return Error{"its target object no longer exists"};
    r.component = types.componentOn(*target, call.component);
    if (!r.component) return Error{target->path() + " carries no " + call.component};
    return r;
}

// Null when the sender is in no world, the world has no engine, or the engine has no type
// registry; eachFailure() handles that case.
const TypeRegistry* typesOf(const Component& sender) {
    const World* world = sender.gameObject().world();
    const Engine* engine = world ? world->engine() : nullptr;
    return engine ? engine->service<TypeRegistry>() : nullptr;
}

template <class Check>
void eachFailure(const Component& sender, std::string_view eventName, const std::vector<PersistentCall>& calls,
                 const Check& check) {
    // A widget without scene calls costs no lookup here, and logs nothing when there is no
    // registry.
    if (calls.empty()) return;
    const TypeRegistry* types = typesOf(sender);
    const ComponentTypeInfo* senderType = types ? types->typeOf(sender) : nullptr;
    // Built before the loop, so logging a failure does not read the sender again after a call has
    // run and perhaps changed it.
    const std::string where = (senderType ? senderType->name + " " : std::string()) + sender.gameObject().path() +
                              ": " + std::string(eventName) + ": ";
    // Without a registry no call can be resolved, so one line stands for the whole list.
    if (!types) {
        Log::line(where, "no type registry to run its scene calls");
        return;
    }
    for (const auto& call : calls)
        if (const Status done = check(call, *types); !done) Log::line(where, done.error());
}

}  // namespace

Status checkPersistentCall(const PersistentCall& call, const TypeRegistry& types, bool eventHasValue) {
    return resolve(call, types, eventHasValue).status();
}

// A null eventValue means that the event carries no value.
Status runPersistentCall(const PersistentCall& call, const TypeRegistry& types, const Json* eventValue) {
    const auto r = resolve(call, types, eventValue != nullptr);
    if (!r) return r.status();
    // Works on a copy, because the event's value may be appended and the stored call must keep
    // only its fixed arguments for the next firing.
    std::vector<Json> args = call.args;
    // With stored args [3] and the value true, an operation of arity 2 receives [3, true]; one of
    // arity 1 receives [3] and the value is dropped.
    if (eventValue && r->operation->arity == args.size() + 1) args.push_back(*eventValue);
    return r->operation->call(*r->component, args);
}

namespace {

void runAll(const Component& sender, std::string_view eventName, const std::vector<PersistentCall>& calls,
            const Json* eventValue) {
    eachFailure(sender, eventName, calls, [eventValue](const PersistentCall& call, const TypeRegistry& types) {
        return runPersistentCall(call, types, eventValue);
    });
}

}  // namespace

void runPersistentCalls(const Component& sender, std::string_view eventName, const std::vector<PersistentCall>& calls) {
    runAll(sender, eventName, calls, nullptr);
}

void runPersistentCalls(const Component& sender, std::string_view eventName, const std::vector<PersistentCall>& calls,
                        bool eventValue) {
    // The local outlives the pointer handed on, as runAll() runs the calls before it returns.
    const Json value(eventValue);
    runAll(sender, eventName, calls, &value);
}

void runPersistentCalls(const Component& sender, std::string_view eventName, const std::vector<PersistentCall>& calls,
                        float eventValue) {
    const Json value(eventValue);
    runAll(sender, eventName, calls, &value);
}

void reportBadPersistentCalls(const Component& sender, std::string_view eventName,
                              const std::vector<PersistentCall>& calls, bool eventHasValue) {
    // Needs only to know whether a value will come, not which, since resolve() compares counts. No
    // operation is run.
    eachFailure(sender, eventName, calls, [eventHasValue](const PersistentCall& call, const TypeRegistry& types) {
        return checkPersistentCall(call, types, eventHasValue);
    });
}

Status FieldCodec<PersistentCall>::read(const Json& j, PersistentCall& out, ReadContext& ctx) {
    if (!j.is_object()) return Error{"expected a call {target, component, operation, args}, got " + describeJson(j)};
    static constexpr std::array<std::string_view, 4> keys{"target", "component", "operation", "args"};
    // Refusing unknown keys means a misspelled "args" is reported instead of passing as a call
    // without arguments.
    for (const auto& item : j.items())
        if (std::find(keys.begin(), keys.end(), item.key()) == keys.end())
            return Error{"unknown key '" + item.key() + "' in a call (allowed: target, component, operation, args)"};
    for (const char* key : {"target", "component", "operation"})
        if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty())
            return Error{std::string("a call needs \"") + key + "\" as a non-empty string"};
    PersistentCall call;
    call.component = j["component"].get<std::string>();
    call.operation = j["operation"].get<std::string>();
    if (j.contains("args")) {
        if (!j["args"].is_array()) return Error{"a call's \"args\" must be a list, got " + describeJson(j["args"])};
        for (const auto& arg : j["args"]) {
            // Null, nested lists and objects are refused as arguments.
            if (!arg.is_number() && !arg.is_boolean() && !arg.is_string())
                return Error{"a call's arguments are numbers, true/false or strings, got " + describeJson(arg)};
            call.args.push_back(arg);
        }
    }
    // Must come before the target is read, or the move would overwrite out.target with the empty
    // target of the local call. Errors found above leave `out` untouched; a failure in the target
    // leaves it with the new names and arguments.
    out = std::move(call);
    // The target is resolved once every object exists; `out` stays in place until then.
    return FieldCodec<Ref<GameObject>>::read(j["target"], out.target, ctx).within("target");
}

// Writes "args" even when the list is empty; read() treats an empty list and a missing key alike.
Json FieldCodec<PersistentCall>::write(const PersistentCall& call, WriteContext& ctx) {
    return Json{{"target", FieldCodec<Ref<GameObject>>::write(call.target, ctx)},
                {"component", call.component},
                {"operation", call.operation},
                {"args", call.args}};
}

}  // namespace aegis
