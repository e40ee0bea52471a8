#pragma once
// Tweens: an element's scale or anchored position carried to a target over a duration along an
// easing curve, one frame at a time at the engine's after-late-update stage. Time is game time
// (frozen at time scale 0) unless the tween asks for the unscaled clock.
//
// An element has at most one tween of each kind: starting a scale tween replaces its running scale
// tween (and a move, its move), which ends there without its completion; the new tween starts from
// wherever the old one left the element. A completion runs once, after the element has reached its
// end value. Cancelled tweens leave the element where it is and run no completion; so do tweens whose
// element (or, for moves, its RectTransform) is destroyed.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object_ref.h"
#include "engine/tween/easing.h"

namespace aegis {

class Engine;
class GameObject;
class RectTransform;

// What a tween drives: the object's local scale, or its RectTransform's anchored position.
enum class TweenKind { Scale, Move };

enum class TweenTime { Game, Unscaled };

struct TweenOptions {
    TweenTime time = TweenTime::Game;
};

// Names one started tween; 0 is none.
using TweenId = std::uint64_t;

class TweenSystem {
public:
    // Updates itself at the after-late-update stage of `engine` for as long as it lives.
    explicit TweenSystem(Engine& engine);
    ~TweenSystem();
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // A tween of no duration (or a negative or NaN one) reaches its end at the next update, paused
    // or not. Moves use x and y of `target`; an element without a RectTransform cannot be moved
    // (0 is returned and the log says so).
    TweenId start(GameObject& element, TweenKind kind, glm::vec3 target, float seconds, EasingFunction easing,
                  std::function<void()> onComplete = {}, TweenOptions options = {});
    // The curve by name; a name that is no curve is linear, said once in the log.
    TweenId start(GameObject& element, TweenKind kind, glm::vec3 target, float seconds, std::string_view easing,
                  std::function<void()> onComplete = {}, TweenOptions options = {});

    // False when that tween is not running.
    bool cancel(TweenId id);
    void cancel(const GameObject& element, TweenKind kind);
    void cancelAll(const GameObject& element);

    bool isRunning(TweenId id) const;
    bool isTweening(const GameObject& element, TweenKind kind) const;
    std::size_t runningCount() const;

    // One frame: every running tween moves on by the frame's time; those that reach their end
    // complete. Tweens started by completions move from the next frame on.
    void update();

private:
    struct Tween {
        TweenId id = 0;
        TweenKind kind = TweenKind::Scale;
        Ref<GameObject> element;
        Ref<RectTransform> rect;  // moves only
        glm::vec3 from{0.0f}, to{0.0f};
        float seconds = 0.0f;
        float elapsed = 0.0f;
        EasingFunction easing = linearEasing;
        TweenTime time = TweenTime::Game;
        std::function<void()> onComplete;
        bool over = false;
    };
    EasingFunction easingNamed(std::string_view name);
    // Writes the value of the tween at `progress`; false when its target is gone.
    static bool apply(const Tween& tween, float progress);

    Engine& engine_;
    int stageHandler_ = 0;
    std::vector<Tween> tweens_;
    TweenId nextId_ = 1;
    std::set<std::string, std::less<>> reportedNames_;
};

}  // namespace aegis
