/*
 * Forwards free-function calls to the tween system of the element's engine, found by going from
 * element to world to engine. Starting goes through installTweens(), so the system is created when
 * first needed; cancelling only looks it up and creates nothing. Without an engine, a start logs
 * and returns 0, while a cancel does nothing.
 */
#include "engine/tween/tweens.h"

#include <memory>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace aegis {
namespace {

// Null when the element has no world or its world has no engine; callers must check before use.
Engine* engineOf(const GameObject& element) {
    const World* world = element.world();
    return world ? world->engine() : nullptr;
}

TweenId startTween(GameObject& element, TweenKind kind, glm::vec3 target, float seconds, std::string_view easing,
                   std::function<void()> onComplete, TweenOptions options) {
    Engine* engine = engineOf(element);
    if (!engine) {
        Log::line("Cannot tween '", element.name(), "': it is in no running world");
        return 0;
    }
    // A game that forgot to install tweens still animates.
    return installTweens(*engine).start(element, kind, target, seconds, easing, std::move(onComplete), options);
}

}  // namespace

TweenSystem& installTweens(Engine& engine) {
    // Looking first keeps the running tweens and the meaning of ids already handed out: a second
    // system would have an empty list and count from 1 again.
    if (auto* installed = engine.service<TweenSystem>()) return *installed;
    return engine.install(std::make_unique<TweenSystem>(engine));
}

TweenId tweenScale(GameObject& element, glm::vec3 target, float seconds, std::string_view easing,
                   std::function<void()> onComplete, TweenOptions options) {
    return startTween(element, TweenKind::Scale, target, seconds, easing, std::move(onComplete), options);
}

TweenId tweenMove(GameObject& element, glm::vec2 target, float seconds, std::string_view easing,
                  std::function<void()> onComplete, TweenOptions options) {
    // The z is filler; the system zeroes it for moves.
    return startTween(element, TweenKind::Move, glm::vec3(target, 0.0f), seconds, easing, std::move(onComplete),
                      options);
}

void cancelTweens(const GameObject& element) {
    const Engine* engine = engineOf(element);
    if (TweenSystem* tweens = engine ? engine->service<TweenSystem>() : nullptr) tweens->cancelAll(element);
}

}  // namespace aegis
