#pragma once
// The current values of a controller's parameters for one animated figure.
#include <cstddef>
#include <vector>

#include "engine/anim/animator_controller.h"

namespace aegis {

class ParameterValues {
public:
    explicit ParameterValues(const std::vector<AnimatorParameter>& parameters);

    float number(std::size_t parameter) const { return numbers_[parameter]; }
    bool flag(std::size_t parameter) const { return flags_[parameter]; }  // bools, and whether a trigger is set
    void setNumber(std::size_t parameter, float value) { numbers_[parameter] = value; }
    void setFlag(std::size_t parameter, bool value) { flags_[parameter] = value; }

    bool holds(const TransitionCondition& condition) const;
    bool holdsAll(const std::vector<TransitionCondition>& conditions) const;

private:
    std::vector<float> numbers_;
    std::vector<bool> flags_;
};

}  // namespace aegis
