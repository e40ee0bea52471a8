/*
 * Prepares lookup data for a controller once its content is read: a hash table from parameter
 * names to indices, and for each state a bit set of the parameters that its outgoing transitions
 * depend on. Both are derived from the lists beside them, so they have to be built again when
 * those lists change.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace aegis {
namespace {

template <class Items>
std::optional<std::size_t> indexByName(const Items& items, std::string_view name) {
    const auto found = std::find_if(items.begin(), items.end(), [name](const auto& item) { return item.name == name; });
    if (found == items.end()) return std::nullopt;
    return static_cast<std::size_t>(found - items.begin());
}

std::uint64_t conditionParameters(const AnimatorTransition& transition) {
    std::uint64_t read = 0;
    for (const TransitionCondition& condition : transition.conditions) read |= parameterBit(condition.parameter);
    return read;
}

}  // namespace

const char* parameterTypeName(ParameterType type) {
    switch (type) {
    case ParameterType::Float: return "float";
    case ParameterType::Bool: return "bool";
    case ParameterType::Trigger: return "trigger";
    }
    return "?";
}

std::optional<std::size_t> AnimatorLayer::stateIndex(std::string_view stateName) const {
    return indexByName(states, stateName);
}

// Transitions from any state are gathered first, since their parameters belong in every state's
// set. If one of them reads parameter 0 and a transition out of state 2 reads parameter 3, state 2
// gets binary 1001 and the other states 0001.
void AnimatorLayer::watchTransitions() {
    std::uint64_t fromAny = 0;
    for (const AnimatorTransition& transition : transitions)
        if (!transition.from) fromAny |= conditionParameters(transition);
    watched.assign(states.size(), fromAny);
    for (const AnimatorTransition& transition : transitions)
        if (transition.from && *transition.from < watched.size())
            watched[*transition.from] |= conditionParameters(transition);
}

void AnimatorController::indexParameters() {
    // At most half full, so a probe ends soon at a free slot.
    parameterSlots_.assign(std::bit_ceil(parameters.size() * 2 + 1), 0);
    // The slot count is a power of two, so the mask wraps a probe around the table: 3 parameters
    // give bit_ceil(7) = 8 slots and mask 7.
    const std::size_t mask = parameterSlots_.size() - 1;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        std::size_t slot = std::hash<std::string_view>{}(parameters[i].name) & mask;
        while (parameterSlots_[slot] != 0) slot = (slot + 1) & mask;
        parameterSlots_[slot] = static_cast<std::uint32_t>(i + 1);
    }
    indexedParameters_ = parameters.size();
}

std::optional<std::size_t> AnimatorController::parameterIndex(std::string_view parameterName) const {
    if (indexedParameters_ != parameters.size() || parameterSlots_.empty())
        return indexByName(parameters, parameterName);
    const std::size_t mask = parameterSlots_.size() - 1;
    // Ends because indexParameters leaves free slots. Of two parameters with the same name the
    // lower index is found, as in the search above, because it was inserted first.
    for (std::size_t slot = std::hash<std::string_view>{}(parameterName)&mask; parameterSlots_[slot] != 0;
         slot = (slot + 1) & mask) {
        const std::size_t index = parameterSlots_[slot] - 1;
        if (parameters[index].name == parameterName) return index;
    }
    return std::nullopt;
}

}  // namespace aegis
