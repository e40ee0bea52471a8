#include "engine/tween/easing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/math.h"

namespace aegis {
namespace {

using math::Pi;

// Each family is written once as its "in" curve; the "out" and "in-out" forms are derived from it,
// so the three forms of a family always agree.
template <int Power>
float powerIn(float t) {
    float r = 1.0f;
    for (int i = 0; i < Power; ++i) r *= t;
    return r;
}
float sineIn(float t) { return 1.0f - std::cos(t * Pi * 0.5f); }
float expoIn(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }
float circIn(float t) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)); }
float backIn(float t) {
    constexpr float overshoot = 1.70158f;
    return t * t * ((overshoot + 1.0f) * t - overshoot);
}
float elasticIn(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * Pi / 3.0f));
}
// A ball dropped on the target, bouncing lower each time: parabolic arcs, each ending where the
// next begins; the in form is its mirror.
float bounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    struct Arc {
        float end, middle, floor;
    };
    constexpr std::array arcs{Arc{1.0f / d, 0.0f, 0.0f}, Arc{2.0f / d, 1.5f / d, 0.75f},
                              Arc{2.5f / d, 2.25f / d, 0.9375f}, Arc{2.0f, 2.625f / d, 0.984375f}};
    for (const Arc& arc : arcs)
        if (t < arc.end) {
            const float u = t - arc.middle;
            return n * u * u + arc.floor;
        }
    return 1.0f;
}
float bounceIn(float t) { return 1.0f - bounceOut(1.0f - t); }

template <EasingFunction In>
float easeOut(float t) {
    return 1.0f - In(1.0f - t);
}
template <EasingFunction In>
float easeInOut(float t) {
    return t < 0.5f ? In(2.0f * t) * 0.5f : 1.0f - In(2.0f - 2.0f * t) * 0.5f;
}

// Overshoots the target and settles on it in shrinking swings.
float spring(float t) {
    const float rest = 1.0f - t;
    return (std::sin(t * Pi * (0.2f + 2.5f * t * t * t)) * std::pow(rest, 2.2f) + t) * (1.0f + 1.2f * rest);
}
// Swings to either side of the start, dying away.
float shake(float t) { return std::sin(t * Pi * 8.0f) * (1.0f - t); }
// Hits toward the target, then wobbles back to the start.
float punch(float t) { return std::sin(t * Pi * 3.0f) * (1.0f - t); }

struct Family {
    std::string_view name;                // as matched: lower case
    std::array<EasingFunction, 3> forms;  // in, out, in-out
};
template <EasingFunction In>
constexpr Family family(std::string_view name) {
    return {name, {In, easeOut<In>, easeInOut<In>}};
}
constexpr std::array families{
    family<powerIn<2>>("quad"), family<powerIn<3>>("cubic"),  family<powerIn<4>>("quart"), family<powerIn<5>>("quint"),
    family<sineIn>("sine"),     family<expoIn>("expo"),       family<circIn>("circ"),      family<bounceIn>("bounce"),
    family<backIn>("back"),     family<elasticIn>("elastic"),
};
struct Form {
    std::string_view prefix;
    std::size_t index;  // into Family::forms
};
// "inout" comes before "in", which it starts with.
constexpr std::array forms{Form{"inout", 2}, Form{"in", 0}, Form{"out", 1}};

struct Single {
    std::string_view name;
    EasingFunction curve;
};
constexpr std::array singles{Single{"linear", linearEasing}, Single{"spring", spring}, Single{"shake", shake},
                             Single{"punch", punch}};

std::string normalised(std::string_view name) {
    std::string out;
    for (const char c : name)
        if (c != '-' && c != '_' && c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (out.starts_with("ease")) out.erase(0, 4);
    return out;
}

}  // namespace

float linearEasing(float progress) { return progress; }

std::optional<EasingFunction> findEasing(std::string_view name) {
    const std::string key = normalised(name);
    for (const Single& s : singles)
        if (key == s.name) return s.curve;
    for (const Form& form : forms) {
        if (!key.starts_with(form.prefix)) continue;
        const std::string_view rest = std::string_view(key).substr(form.prefix.size());
        for (const Family& family : families)
            if (rest == family.name) return family.forms[form.index];
    }
    return std::nullopt;
}

}  // namespace aegis
