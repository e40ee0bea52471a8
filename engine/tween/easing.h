#pragma once
// Easing curves: how a tween's progress (0 at its start, 1 at its end) becomes the fraction of the
// way from the start value to the target. Curves go by the names scene data and code use:
// "linear"; "easeInQuad", "easeOutQuad", "easeInOutQuad" and the same three forms of Cubic, Quart,
// Quint, Sine, Expo, Circ, Bounce, Back and Elastic; "easeSpring", "easeShake", "easePunch".
// Names are matched ignoring case, '-', '_' and spaces and an optional leading "ease", so
// "ease-out-back", "EaseOutBack" and "outBack" are all the out-back curve.
//
// Every curve is 0 at 0 and 1 at 1, except shake and punch: they swing about the start and come
// back to it, so a shake or punch tween ends where it began.
#include <optional>
#include <string_view>

namespace aegis {

using EasingFunction = float (*)(float progress);

float linearEasing(float progress);

// The curve of that name; none for a name that is none of them.
std::optional<EasingFunction> findEasing(std::string_view name);

}  // namespace aegis
