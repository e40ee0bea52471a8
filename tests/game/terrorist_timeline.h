#pragma once
// A terrorist's alert routine as a table: at each row's time (seconds since the alert) the state of
// its "IsShoot" and "isCrouch" parameters, its `CurrentBehave`, and the named point it stands at
// ("-" while it is between points). Rows are checked in order on the yard's fixed frame.
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "game/enemies/terrorist/terrorist_controller.h"

namespace aegis::game::testing {

struct TimelineRow {
    float time;
    bool shoot;
    bool crouch;
    Behave behave;
    const char* at;
    char lean = ' ';  // 'R' or 'L' leaning out of cover, '-' upright; ' ' not looked at
};

using NamedPoints = std::vector<std::pair<std::string, glm::vec3>>;

// The point `t` stands within 0.7 of, "-" for none.
inline std::string standingAt(const TerroristController& t, const NamedPoints& points) {
    const glm::vec3 p = t.gameObject().position();
    for (const auto& [name, point] : points)
        if (glm::distance(glm::vec2(p.x, p.z), glm::vec2(point.x, point.z)) < 0.7f) return name;
    return "-";
}

// Plays the rows against `t`, alerted at the call; `run` advances the yard's clock.
template <class Run>
void expectTimeline(TerroristController& t, const NamedPoints& points, const std::vector<TimelineRow>& rows, Run run) {
    t.getAlert();
    float now = 0.0f;
    for (const TimelineRow& row : rows) {
        run(row.time - now);
        now = row.time;
        SCOPED_TRACE(::testing::Message() << "at " << row.time << " s after the alert");
        EXPECT_EQ(t.Anim->getBool("IsShoot"), row.shoot);
        EXPECT_EQ(t.Anim->getBool("isCrouch"), row.crouch);
        EXPECT_EQ(t.CurrentBehave, row.behave);
        EXPECT_EQ(standingAt(t, points), row.at);
        if (row.lean != ' ') {
            EXPECT_EQ(t.Anim->getBool("isCoverRight"), row.lean == 'R');
            EXPECT_EQ(t.Anim->getBool("isCoverLeft"), row.lean == 'L');
        }
    }
}

}  // namespace aegis::game::testing
