#pragma once
// The tweens of game code: scale or move an element from wherever it is to a target, through the
// tween system of the element's engine (installed on first use if start-up did not). Each returns
// the tween's id, or 0 when nothing was started (an element outside any engine's world, a move of an
// element without a RectTransform). See TweenSystem for replacement, completion and cancelling, and
// easing.h for the curve names.
#include <functional>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/tween/tween_system.h"

namespace aegis {

class Engine;
class GameObject;

// Puts the tween system into the engine; installing again keeps the one there is.
TweenSystem& installTweens(Engine& engine);

// Its local scale.
TweenId tweenScale(GameObject& element, glm::vec3 target, float seconds, std::string_view easing,
                   std::function<void()> onComplete = {}, TweenOptions options = {});
// Its RectTransform's anchored position.
TweenId tweenMove(GameObject& element, glm::vec2 target, float seconds, std::string_view easing,
                  std::function<void()> onComplete = {}, TweenOptions options = {});
// Its running tweens of both kinds, without their completions.
void cancelTweens(const GameObject& element);

}  // namespace aegis
