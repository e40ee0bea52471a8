/*
 * Keeps the tweens in one list and moves them on from a stage handler registered for the life of
 * the system. Starting and cancelling do not erase entries: they mark them over, and update()
 * removes the marked ones after its loop. The element and its RectTransform are held through
 * references that are checked before each write, so a tween does not keep its target alive by
 * assumption.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"

namespace aegis {

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {
    stageHandler_ = engine_.addStageHandler(FrameStage::AfterLateUpdate, [this] { update(); });
}

// The handler captures this, so it has to go before the system does.
TweenSystem::~TweenSystem() { engine_.removeStageHandler(stageHandler_); }

TweenId TweenSystem::start(GameObject& element, TweenKind kind, glm::vec3 target, float seconds,
                           std::string_view easing, std::function<void()> onComplete, TweenOptions options) {
    return start(element, kind, target, seconds, easingNamed(easing), std::move(onComplete), options);
}

TweenId TweenSystem::start(GameObject& element, TweenKind kind, glm::vec3 target, float seconds, EasingFunction easing,
                           std::function<void()> onComplete, TweenOptions options) {
    Tween tween;
    tween.kind = kind;
    tween.element = &element;
    if (kind == TweenKind::Scale) {
        tween.from = element.localScale();
    } else {
        RectTransform* rect = element.getComponent<RectTransform>();
        if (!rect) {
            Log::line("Cannot move '", element.name(), "': it has no RectTransform");
            return 0;
        }
        tween.rect = rect;
        tween.from = glm::vec3(rect->anchoredPosition, 0.0f);
        target.z = 0.0f;
    }
    // Comes after the RectTransform check, so a refused move cancels nothing. The start value was
    // read from the element itself, so marking the old tween over causes no jump.
    cancel(element, kind);
    // Ids count up from 1, which leaves 0 free to mean that nothing was started.
    tween.id = nextId_++;
    tween.to = target;
    // std::max(NaN, 0) would return NaN, because the comparison is false, so NaN is turned into 0
    // first.
    tween.seconds = std::isnan(seconds) ? 0.0f : std::max(seconds, 0.0f);
    tween.easing = easing ? easing : linearEasing;
    tween.time = options.time;
    tween.onComplete = std::move(onComplete);
    tweens_.push_back(std::move(tween));
    return tweens_.back().id;
}

EasingFunction TweenSystem::easingNamed(std::string_view name) {
    if (const auto curve = findEasing(name)) return *curve;
    // emplace reports true only for a name not yet in the set, so a tween restarted each frame
    // with a bad name logs once. The set holds names as written: two spellings of one bad name log
    // twice.
    if (reportedNames_.emplace(name).second) Log::line("Unknown easing curve '", name, "': the tween is linear");
    return linearEasing;
}

bool TweenSystem::cancel(TweenId id) {
    for (Tween& t : tweens_)
        if (t.id == id && !t.over) {
            // The entry stays in the list until the next update() erases it together with its
            // unused completion; the queries skip it from now on.
            t.over = true;
            return true;
        }
    return false;
}

void TweenSystem::cancel(const GameObject& element, TweenKind kind) {
    for (Tween& t : tweens_)
        if (t.kind == kind && t.element.get() == &element) t.over = true;
}

void TweenSystem::cancelAll(const GameObject& element) {
    for (Tween& t : tweens_)
        if (t.element.get() == &element) t.over = true;
}

bool TweenSystem::isRunning(TweenId id) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [id](const Tween& t) { return t.id == id && !t.over; });
}

bool TweenSystem::isTweening(const GameObject& element, TweenKind kind) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const Tween& t) { return !t.over && t.kind == kind && t.element.get() == &element; });
}

std::size_t TweenSystem::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.over; }));
}

bool TweenSystem::apply(const Tween& tween, float progress) {
    GameObject* element = tween.element.get();
    if (!element) return false;
    // The curve may leave 0..1: from 1 to 2 with c = 1.1, the blend below gives -0.1 + 2.2 = 2.1,
    // past the target.
    const float c = tween.easing(progress);
    // Written as a blend of both ends, so a curve at exactly 1 lands exactly on the target.
    const glm::vec3 value = tween.from * (1.0f - c) + tween.to * c;
    if (tween.kind == TweenKind::Scale) {
        element->setLocalScale(value);
        return true;
    }
    RectTransform* rect = tween.rect.get();
    if (!rect) return false;
    rect->anchoredPosition = glm::vec2(value);
    return true;
}

void TweenSystem::update() {
    const Clock& clock = engine_.clock();
    // Completions are gathered here because one run inside the loop could start a tween, grow
    // tweens_ and invalidate the iteration.
    std::vector<std::function<void()>> completions;
    for (Tween& t : tweens_) {
        if (t.over) continue;
        t.elapsed += t.time == TweenTime::Game ? clock.deltaTime() : clock.unscaledDeltaTime();
        // A duration of 0 gives 1 without dividing, even when the frame's delta is 0. For 2
        // seconds, 0.5 elapsed gives 0.25 and 2.1 is capped at 1.
        const float progress = t.seconds > 0.0f ? std::min(t.elapsed / t.seconds, 1.0f) : 1.0f;
        if (!apply(t, progress)) {
            t.over = true;  // its element is gone: it ends without a word
            continue;
        }
        if (progress >= 1.0f) {
            t.over = true;
            if (t.onComplete) completions.push_back(std::move(t.onComplete));
        }
    }
    // Completions run once the list is settled: they may start, replace or cancel tweens.
    std::erase_if(tweens_, [](const Tween& t) { return t.over; });
    // These tweens have already left the list, so a cancel made by one completion does not stop
    // another gathered in the same frame.
    for (const auto& complete : completions) complete();
}

}  // namespace aegis
