#include <map>

#include "engine/anim/controller_reading.h"

namespace aegis::anim {
namespace {

constexpr std::string_view anyState = "Any";

const std::map<std::string, ConditionMode, std::less<>>& conditionModes() {
    static const std::map<std::string, ConditionMode, std::less<>> modes{
        {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less},     {"equals", ConditionMode::Equals},
        {"notEqual", ConditionMode::NotEqual}, {"true", ConditionMode::IsTrue}, {"false", ConditionMode::IsFalse}};
    return modes;
}

bool comparesNumbers(ConditionMode mode) { return mode != ConditionMode::IsTrue && mode != ConditionMode::IsFalse; }

TransitionCondition readCondition(const JsonPlace& entry, const ControllerReading& reading) {
    entry.expectObject({"parameter", "mode", "value"});
    TransitionCondition condition;
    condition.parameter = reading.parameter(entry.key("parameter"));
    const AnimatorParameter& parameter = reading.controller().parameters[condition.parameter];
    const bool onFloat = parameter.type == ParameterType::Float;
    if (const auto mode = entry.optionalKey("mode")) {
        const std::string name = mode->text();
        const auto found = conditionModes().find(name);
        if (found == conditionModes().end())
            mode->fail("unknown mode '" + name + "' (expected greater, less, equals, notEqual, true or false)");
        condition.mode = found->second;
        const bool allowed = onFloat ? comparesNumbers(condition.mode)
                                     : condition.mode == ConditionMode::IsTrue ||
                                           (condition.mode == ConditionMode::IsFalse && parameter.type == ParameterType::Bool);
        if (!allowed)
            mode->fail("mode '" + name + "' does not apply to " + parameterTypeName(parameter.type) + " '" +
                       parameter.name + "'");
    } else if (onFloat) {
        entry.fail("a condition on float '" + parameter.name + "' needs a mode: greater, less, equals or notEqual");
    }
    const auto value = entry.optionalKey("value");
    if (onFloat && !value) entry.fail("a condition on float '" + parameter.name + "' needs a value");
    if (!onFloat && value) value->fail("only conditions on floats take a value");
    if (value) condition.value = value->number();
    return condition;
}

std::size_t stateOf(const JsonPlace& at, const AnimatorLayer& layer) {
    const std::string name = at.text();
    const auto index = layer.stateIndex(name);
    if (!index) at.fail("unknown state '" + name + "'");
    return *index;
}

}  // namespace

AnimatorTransition readTransition(const JsonPlace& entry, const AnimatorLayer& layer, const ControllerReading& reading) {
    entry.expectObject({"from", "to", "conditions", "blend", "exitTime"});
    AnimatorTransition transition;
    const JsonPlace from = entry.key("from");
    if (from.text() != anyState) transition.from = stateOf(from, layer);
    transition.to = stateOf(entry.key("to"), layer);
    if (const auto conditions = entry.optionalKey("conditions"))
        for (std::size_t i = 0; i < conditions->arraySize(); ++i)
            transition.conditions.push_back(readCondition(conditions->item(i), reading));
    if (const auto blend = entry.optionalKey("blend")) transition.blend = blend->nonNegative();
    if (const auto exitTime = entry.optionalKey("exitTime")) transition.exitTime = exitTime->nonNegative();
    if (transition.conditions.empty() && !transition.exitTime)
        entry.fail("a transition needs conditions or an exit time, else it fires at once, every frame");
    return transition;
}

}  // namespace aegis::anim
