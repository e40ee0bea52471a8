/*
 * Fills a figure's parameters with their defaults and tests transition conditions against the
 * current values. Every parameter has a slot in both the number and the flag list, so one index
 * serves either list whatever the type.
 */
#include "engine/anim/parameter_values.h"

#include <algorithm>

#include "engine/core/math.h"

namespace aegis {

ParameterValues::ParameterValues(const std::vector<AnimatorParameter>& parameters) {
    for (const AnimatorParameter& parameter : parameters) {
        numbers_.push_back(parameter.defaultFloat);
        // A trigger starts unset, even if its defaultBool is true.
        flags_.push_back(parameter.type == ParameterType::Bool && parameter.defaultBool);
    }
}

bool ParameterValues::holds(const TransitionCondition& condition) const {
    const float value = numbers_[condition.parameter];
    switch (condition.mode) {
    case ConditionMode::Greater: return value > condition.value;
    case ConditionMode::Less: return value < condition.value;
    // Within float rounding: a value computed as 0.1 * 3 still equals 0.3 written in a file.
    case ConditionMode::Equals: return math::approximately(value, condition.value);
    case ConditionMode::NotEqual: return !math::approximately(value, condition.value);
    case ConditionMode::IsTrue: return flags_[condition.parameter];
    case ConditionMode::IsFalse: return !flags_[condition.parameter];
    }
    return false;
}

// An empty list holds, so a transition with only an exit time is not held back here.
bool ParameterValues::holdsAll(const std::vector<TransitionCondition>& conditions) const {
    return std::all_of(conditions.begin(), conditions.end(), [this](const auto& c) { return holds(c); });
}

}  // namespace aegis
