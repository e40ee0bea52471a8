/*
 * Feeds touches, keys, stick and mouse motion to the engine's input services and remembers what is
 * down. Taps last one frame: tap and tapKey press and record, and the next beginFeeding releases.
 * Buttons given to hold stay down until hold or letGo releases them. Input whose service is absent
 * is skipped.
 */
#include "app/autoplay/hands.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/keyboard.h"
#include "engine/input/touch_input.h"
#include "engine/platform/window/device_bindings.h"
#include "engine/ui/event_system.h"
#include "engine/ui/press_check.h"

namespace aegis::autoplay {

void Hands::beginFeeding() {
    auto* touches = engine_.service<TouchInput>();
    for (const auto& [id, finger] : fingersDown_)
        if (touches) touches->fingerUp(finger.id, finger.point);
    fingersDown_.clear();
    for (const std::string& key : keysDown_) feedKey(key, false);
    keysDown_.clear();
}

// A key can reach the game two ways, as a keyboard key and as the look button bound to it, so
// press and release both go through here to keep the two in step.
void Hands::feedKey(const std::string& keyName, bool down) {
    if (auto* keyboard = engine_.service<Keyboard>()) down ? keyboard->keyDown(keyName) : keyboard->keyUp(keyName);
    const KeyBinding binding = keyBindingOf(keyName);
    if (auto* look = engine_.service<LookInput>(); look && binding.button)
        look->setButton(*binding.button, InputSource::Keys, down);
}

void Hands::tapKey(const std::string& keyName) {
    feedKey(keyName, true);
    keysDown_.push_back(keyName);
}

void Hands::move(glm::vec2 stick) {
    if (auto* look = engine_.service<LookInput>())
        look->setMoveStick(glm::clamp(stick, glm::vec2(-1.0f), glm::vec2(1.0f)));
}

void Hands::turn(glm::vec2 pixels) {
    if (auto* look = engine_.service<LookInput>()) look->addLookDelta(pixels);
}

void Hands::hold(LookButton button, bool held) {
    // Callers may ask for the same state every frame; only a change is passed on.
    if (isHeld(button) == held) return;
    held_[button] = held;
    if (auto* look = engine_.service<LookInput>()) look->setButton(button, InputSource::Keys, held);
}

bool Hands::isHeld(LookButton button) const {
    const auto it = held_.find(button);
    return it != held_.end() && it->second;
}

bool Hands::tap(const std::string& path) {
    auto* touches = engine_.service<TouchInput>();
    const auto* events = engine_.service<EventSystem>();
    const GameObject* widget = engine_.world().findByPath(path);
    if (!touches || !events || !widget || !widget->activeInHierarchy()) return false;
    const PressCheck check = checkPress(*widget, *events);
    if (check.verdict != PressCheck::Verdict::Pressable) return false;
    const int id = touches->unusedFingerId();
    touches->fingerDown(id, check.point);
    // The id and point are kept so that beginFeeding lifts this same finger where it went down.
    fingersDown_[id] = Finger{id, check.point};
    return true;
}

void Hands::letGo() {
    beginFeeding();
    // hold only rewrites the value of a button already in the map, so the loop's iterators stay
    // valid.
    for (auto& [button, held] : held_)
        if (held) hold(button, false);
    move(glm::vec2(0.0f));
}

}  // namespace aegis::autoplay
