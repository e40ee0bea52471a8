/*
 * Connects game code, a controller and a figure's bones. Setters and play() act on a playback that
 * is created on first need and replaced once `controller` points elsewhere, while getters leave
 * the stored playback as it is. Each update steps the playback, hands the events passed to their
 * components and only then poses the bones, so what a handler changes is taken into account before
 * posing.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <utility>

#include "engine/anim/animation_detail.h"
#include "engine/anim/event_dispatch.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/data/type_registry.h"

namespace aegis {

// Every changing call goes through here, so none reaches a playback of a former controller. The
// bones are released along with it because they were bound to the old controller's bone list.
// Comparing addresses is enough: the playback shares ownership of its controller, so a new one
// cannot turn up at the same address while the old playback exists.
AnimatorPlayback* Animator::playback() {
    if (playback_ && (!controller || &playback_->controller() != controller.get())) {
        bones_.release();
        playback_.reset();
    }
    if (!playback_ && controller) playback_ = std::make_unique<AnimatorPlayback>(controller);
    return playback_.get();
}

template <class Read>
auto Animator::read(Read&& reader) const {
    // A const call cannot replace a stale playback, so after a controller change the answer comes
    // from a temporary one with starting values. The constructor reads through the controller, so
    // callers must first make sure there is one, as parameter() and validLayer() do.
    if (playback_ && &playback_->controller() == controller.get()) return reader(*playback_);
    const AnimatorPlayback fresh(controller);
    return reader(fresh);
}

std::string Animator::describe() const {
    return "Animator on " + gameObject().path() + (controller ? " ('" + controller->assetName() + "')" : "");
}

// The index is valid for the current controller only. The setters use it at once on playback(),
// which belongs to that same controller.
std::optional<std::size_t> Animator::parameter(const std::string& name, ParameterType type) const {
    const auto index = controller ? controller->parameterIndex(name) : std::nullopt;
    if (!index) {
        problems_.line("parameter " + name, describe() + ": no parameter '" + name + "'; ignored");
        return std::nullopt;
    }
    const ParameterType actual = controller->parameters[*index].type;
    if (actual != type) {
        problems_.line("parameter " + name, describe() + ": parameter '" + name + "' is a " +
                                                parameterTypeName(actual) + ", not a " + parameterTypeName(type) +
                                                "; ignored");
        return std::nullopt;
    }
    return index;
}

void Animator::setFloat(const std::string& name, float value) {
    // Without a controller parameter() finds no index, so playback() is not null here.
    if (const auto index = parameter(name, ParameterType::Float)) playback()->values().setNumber(*index, value);
}

void Animator::setBool(const std::string& name, bool value) {
    if (const auto index = parameter(name, ParameterType::Bool)) playback()->values().setFlag(*index, value);
}

void Animator::setTrigger(const std::string& name) {
    if (const auto index = parameter(name, ParameterType::Trigger)) playback()->values().setFlag(*index, true);
}

void Animator::resetTrigger(const std::string& name) {
    if (const auto index = parameter(name, ParameterType::Trigger)) playback()->values().setFlag(*index, false);
}

float Animator::getFloat(const std::string& name) const {
    const auto index = parameter(name, ParameterType::Float);
    return index ? read([&](const AnimatorPlayback& p) { return p.values().number(*index); }) : 0.0f;
}

bool Animator::getBool(const std::string& name) const {
    const auto index = parameter(name, ParameterType::Bool);
    return index && read([&](const AnimatorPlayback& p) { return p.values().flag(*index); });
}

bool Animator::getTrigger(const std::string& name) const {
    const auto index = parameter(name, ParameterType::Trigger);
    return index && read([&](const AnimatorPlayback& p) { return p.values().flag(*index); });
}

bool Animator::validLayer(int layer) const {
    return controller && layer >= 0 && static_cast<std::size_t>(layer) < controller->layers.size();
}

AnimatorStateInfo Animator::currentState(int layer) const {
    if (!validLayer(layer)) return {};
    return read([layer](const AnimatorPlayback& p) { return p.layers()[layer].stateInfo(p.values()); });
}

bool Animator::isInTransition(int layer) const {
    return validLayer(layer) && read([layer](const AnimatorPlayback& p) { return p.layers()[layer].inTransition(); });
}

float Animator::playbackSpeed(int layer) const {
    if (!validLayer(layer)) return 0.0f;
    return std::max(speed, 0.0f) *
           read([layer](const AnimatorPlayback& p) { return p.layers()[layer].rate(p.values()); });
}

void Animator::play(const std::string& stateName) { play(stateName, -1); }

void Animator::play(const std::string& stateName, int layer, float normalizedTime) {
    AnimatorPlayback* run = playback();
    // Without a controller there is no playback, and the request ends in the same message as an
    // unknown state.
    if (!run || !run->play(stateName, layer, normalizedTime))
        problems_.line("state " + stateName, describe() + ": no state '" + stateName + "'" +
                                                 (layer >= 0 ? " in layer " + std::to_string(layer) : "") +
                                                 "; ignored");
}

void Animator::update() {
    if (!playback()) return;
    if (bones_.bound()) bones_.prefetch();
    const float seconds = engine().clock().deltaTime() * std::max(speed, 0.0f);
    // When no time passes the step is skipped, so triggers set meanwhile stay set, yet control
    // still goes on to the posing, where a state entered through play() can show.
    if (seconds > 0.0f) {
        // The events are called after the step: they may set parameters, play states, change the
        // controller or destroy the figure. Holding the controller keeps their clips alive meanwhile.
        const std::shared_ptr<const AnimatorController> playing = controller;
        std::vector<const AnimationEvent*> passed;
        playback_->step(seconds, passed);
        if (!passed.empty()) dispatchAnimationEvents(*this, engine().service<TypeRegistry>(), passed, problems_);
        // Asks for the playback again because a handler may have swapped the controller; the new
        // one is then started here and posed below without having been stepped.
        if (!alive() || !playback()) return;
    }
    // Far from the viewer only the posing waits for the figure's turn: its states, and so its
    // events, move on every frame, and the pose it takes shows all the time played.
    if (AnimationDetail* detail = engine().service<AnimationDetail>()) {
        // Taken once and then kept, so the figure's turn stays the same from frame to frame.
        if (!detailPhase_) detailPhase_ = detail->nextPhase();
        // A figure whose bones are not bound, at its start or after a controller change, is posed
        // whatever its turn; otherwise a distant one could wait up to three frames for its first
        // pose.
        if (!detail->animatesNow(gameObject().position(), *detailPhase_, engine().clock().frameCount()) &&
            bones_.bound())
            return;
    }
    if (!bones_.bound()) bones_.bind(gameObject(), playback_->controller().bones);
    bones_.apply(*playback_);
}

}  // namespace aegis
