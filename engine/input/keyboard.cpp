/*
 * Turns key reports into per-frame key state. Downs and ups collect in two fed sets until
 * beginFrame folds them into the held, pressed and released sets that the queries read. Names are
 * lower-cased both when fed and when queried, so the two sides meet on one spelling.
 */
#include "engine/input/keyboard.h"

#include <algorithm>
#include <cctype>

namespace aegis {

std::string Keyboard::normalise(std::string_view name) {
    std::string out(name);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool Keyboard::isKnownKey(std::string_view name) {
    const std::string key = normalise(name);
    if (key.size() == 1) return std::isalnum(static_cast<unsigned char>(key[0])) != 0;
    static constexpr std::string_view named[] = {"escape", "return", "space", "tab",  "backspace", "shift",
                                                 "ctrl",   "alt",    "up",    "down", "left",      "right"};
    return std::find(std::begin(named), std::end(named), key) != std::end(named);
}

void Keyboard::keyDown(std::string_view name) { fedDown_.insert(normalise(name)); }
void Keyboard::keyUp(std::string_view name) { fedUp_.insert(normalise(name)); }

void Keyboard::beginFrame() {
    pressed_.clear();
    released_.clear();
    // Downs go before ups, so a tap is seen as pressed first. Inserting a key that is already held
    // fails, so a repeated down gives no second press.
    for (const auto& k : fedDown_)
        if (held_.insert(k).second) pressed_.insert(k);
    fedDown_.clear();
    // A key that went down and up between two frames is pressed in this one and goes up in the next.
    std::set<std::string, std::less<>> later;
    for (const auto& k : fedUp_) {
        if (pressed_.count(k))
            later.insert(k);
        else if (held_.erase(k))
            released_.insert(k);
    }
    // Only the postponed ups survive; an up for a key that was not held is dropped.
    fedUp_ = std::move(later);
}

bool Keyboard::isHeld(std::string_view name) const { return held_.count(normalise(name)) > 0; }
bool Keyboard::wasPressed(std::string_view name) const { return pressed_.count(normalise(name)) > 0; }
bool Keyboard::wasReleased(std::string_view name) const { return released_.count(normalise(name)) > 0; }

}  // namespace aegis
