#pragma once
// The current values of a controller's parameters for one animated figure.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/anim/animator_controller.h"

namespace aegis {

class ParameterValues {
public:
    explicit ParameterValues(const std::vector<AnimatorParameter>& parameters);

    float number(std::size_t parameter) const { return numbers_[parameter]; }
    bool flag(std::size_t parameter) const { return flags_[parameter]; }  // bools, and whether a trigger is set
    void setNumber(std::size_t parameter, float value) {
        if (std::bit_cast<std::uint32_t>(numbers_[parameter]) != std::bit_cast<std::uint32_t>(value))
            changed_ |= parameterBit(parameter);
        numbers_[parameter] = value;
    }
    void setFlag(std::size_t parameter, bool value) {
        if (flags_[parameter] == value) return;
        flags_[parameter] = value;
        changed_ |= parameterBit(parameter);
    }

    // The parameters whose values changed since the last call (parameterBit), and from now on none.
    std::uint64_t takeChanges() { return std::exchange(changed_, 0); }

    bool holds(const TransitionCondition& condition) const;
    bool holdsAll(const std::vector<TransitionCondition>& conditions) const;

private:
    std::vector<float> numbers_;
    std::vector<bool> flags_;
    std::uint64_t changed_ = 0;
};

}  // namespace aegis
