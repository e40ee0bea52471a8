/*
 * Reads one transition of a layer from JSON: its source and target states, its conditions, its
 * blend and its exit time. State names become indices into the layer and parameter names indices
 * into the controller, so both must hold their states and parameters before readTransition is
 * called. Each condition is checked against the type of its parameter, so a mode that does not
 * suit the type is refused while loading and not met during play.
 */
#include <map>

#include "engine/anim/controller_reading.h"

namespace aegis::anim {
namespace {

constexpr std::string_view anyState = "Any";

// Built once, on first use; the transparent std::less<> allows lookups by string view without
// making a string.
const std::map<std::string, ConditionMode, std::less<>>& conditionModes() {
    static const std::map<std::string, ConditionMode, std::less<>> modes{
        {"greater", ConditionMode::Greater},   {"less", ConditionMode::Less},   {"equals", ConditionMode::Equals},
        {"notEqual", ConditionMode::NotEqual}, {"true", ConditionMode::IsTrue}, {"false", ConditionMode::IsFalse}};
    return modes;
}

bool comparesNumbers(ConditionMode mode) { return mode != ConditionMode::IsTrue && mode != ConditionMode::IsFalse; }

Result<TransitionCondition> readCondition(const JsonPlace& entry, const ControllerReading& reading) {
    AEGIS_TRY(entry.expectObject({"parameter", "mode", "value"}));
    TransitionCondition condition;
    AEGIS_TRY_ASSIGN(const JsonPlace named, entry.key("parameter"));
    AEGIS_TRY_ASSIGN(condition.parameter, reading.parameter(named));
    const AnimatorParameter& parameter = reading.controller().parameters[condition.parameter];
    const bool onFloat = parameter.type == ParameterType::Float;
    // A float must name its mode, while a bool or trigger may leave it out and then keeps the
    // default mode of TransitionCondition.
    if (const auto mode = entry.optionalKey("mode")) {
        AEGIS_TRY_ASSIGN(const std::string name, mode->text());
        const auto found = conditionModes().find(name);
        if (found == conditionModes().end())
            return mode->fail("unknown mode '" + name + "' (expected greater, less, equals, notEqual, true or false)");
        condition.mode = found->second;
        // Floats take the four comparisons, bools take true or false, and triggers take only true:
        // "false" on a trigger fails, as does "greater" on a bool.
        const bool allowed =
            onFloat ? comparesNumbers(condition.mode)
                    : condition.mode == ConditionMode::IsTrue ||
                          (condition.mode == ConditionMode::IsFalse && parameter.type == ParameterType::Bool);
        if (!allowed)
            return mode->fail("mode '" + name + "' does not apply to " + parameterTypeName(parameter.type) + " '" +
                              parameter.name + "'");
    } else if (onFloat) {
        return entry.fail("a condition on float '" + parameter.name +
                          "' needs a mode: greater, less, equals or notEqual");
    }
    // The value goes with the parameter's type: required on a float, refused on a bool or trigger,
    // so a stray number is reported and not silently ignored.
    const auto value = entry.optionalKey("value");
    if (onFloat && !value) return entry.fail("a condition on float '" + parameter.name + "' needs a value");
    if (!onFloat && value) return value->fail("only conditions on floats take a value");
    if (value) {
        AEGIS_TRY_ASSIGN(condition.value, value->number());
    }
    return condition;
}

Result<std::size_t> stateOf(const JsonPlace& at, const AnimatorLayer& layer) {
    AEGIS_TRY_ASSIGN(const std::string name, at.text());
    const auto index = layer.stateIndex(name);
    if (!index) return at.fail("unknown state '" + name + "'");
    return *index;
}

}  // namespace

Result<AnimatorTransition> readTransition(const JsonPlace& entry, const AnimatorLayer& layer,
                                          const ControllerReading& reading) {
    AEGIS_TRY(entry.expectObject({"from", "to", "conditions", "blend", "exitTime"}));
    AnimatorTransition transition;
    AEGIS_TRY_ASSIGN(const JsonPlace from, entry.key("from"));
    AEGIS_TRY_ASSIGN(const std::string fromName, from.text());
    // "Any" is no state of the layer, so it skips the lookup and leaves `from` at its default. The
    // target gets no such exception: "Any" there is looked up like any other state name.
    if (fromName != anyState) {
        AEGIS_TRY_ASSIGN(transition.from, stateOf(from, layer));
    }
    AEGIS_TRY_ASSIGN(const JsonPlace to, entry.key("to"));
    AEGIS_TRY_ASSIGN(transition.to, stateOf(to, layer));
    if (const auto conditions = entry.optionalKey("conditions")) {
        AEGIS_TRY_ASSIGN(const std::size_t count, conditions->arraySize());
        for (std::size_t i = 0; i < count; ++i) {
            AEGIS_TRY_ASSIGN(TransitionCondition condition, readCondition(conditions->item(i), reading));
            transition.conditions.push_back(condition);
        }
    }
    if (const auto blend = entry.optionalKey("blend")) {
        AEGIS_TRY_ASSIGN(transition.blend, blend->nonNegative());
    }
    if (const auto exitTime = entry.optionalKey("exitTime")) {
        AEGIS_TRY_ASSIGN(transition.exitTime, exitTime->nonNegative());
    }
    // An empty conditions array counts the same as a missing key, because only the conditions
    // actually read are looked at.
    if (transition.conditions.empty() && !transition.exitTime)
        return entry.fail("a transition needs conditions or an exit time, else it fires at once, every frame");
    return transition;
}

}  // namespace aegis::anim
