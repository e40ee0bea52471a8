#include "engine/anim/animator_controller.h"

#include <algorithm>

namespace aegis {
namespace {

template <class Items>
std::optional<std::size_t> indexByName(const Items& items, std::string_view name) {
    const auto found = std::find_if(items.begin(), items.end(), [name](const auto& item) { return item.name == name; });
    if (found == items.end()) return std::nullopt;
    return static_cast<std::size_t>(found - items.begin());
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

std::optional<std::size_t> AnimatorController::parameterIndex(std::string_view parameterName) const {
    return indexByName(parameters, parameterName);
}

}  // namespace aegis
