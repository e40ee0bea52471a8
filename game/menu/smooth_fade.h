#pragma once
// A value smooth-damped toward a target (a screen's opacity, a popup's scale), the way the menu's
// screens, popup and dimming layer all fade: within 0.01 it snaps onto the target and stops.
#include <cmath>

#include "engine/core/math.h"
#include "engine/ui/canvas_group.h"

namespace aegis::game {

struct SmoothFade {
    float target = 0.0f;
    float velocity = 0.0f;
    float smoothTime = 0.15f;
    bool running = false;

    void start(float newTarget) {
        target = newTarget;
        running = true;
    }
    // One frame's step of `value`; true on the frame it lands on the target.
    bool step(float& value, float deltaTime) {
        if (!running) return false;
        value = math::smoothDamp(value, target, velocity, smoothTime, deltaTime);
        if (std::abs(value - target) >= 0.01f) return false;
        value = target;
        running = false;
        return true;
    }
    // The same on an opacity group's alpha.
    bool step(CanvasGroup& group, float deltaTime) {
        float alpha = group.alpha();
        const bool landed = step(alpha, deltaTime);
        group.setAlpha(alpha);
        return landed;
    }
    // Opacity and presses together: a group fully shown takes them, one hidden lets them through.
    static void setInput(CanvasGroup& group, bool on) {
        group.interactable = on;
        group.blocksRaycasts = on;
    }
};

}  // namespace aegis::game
