/*
 * Collects button, key, stick and mouse input between frames and turns it into one steady snapshot
 * per frame. The feeding calls leave the snapshot alone; beginFrame works out from them the button
 * flags, movement and look values the game reads until the next call. installLookInput hooks
 * beginFrame to the Input stage.
 */
#include "engine/platform/window/look_input.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/core/engine.h"

namespace aegis {
namespace {

constexpr std::array<std::string_view, lookButtonCount> buttonNames = {
    "fire", "zoom", "jump", "crouch", "sprint", "reload", "grenade", "flashbang", "pause"};

unsigned bitOf(InputSource source) { return 1u << static_cast<unsigned>(source); }

glm::vec2 clampedToUnit(glm::vec2 v) {
    const float length = glm::length(v);
    return length > 1.0f ? v / length : v;
}

}  // namespace

void LookInput::setButton(LookButton button, InputSource source, bool held) {
    ButtonState& b = buttons_[static_cast<std::size_t>(button)];
    const bool wasDown = b.sources != 0;
    if (held)
        b.sources |= bitOf(source);
    else
        b.sources &= ~bitOf(source);
    // A tap shorter than a frame must still be seen as a press.
    if (!wasDown && b.sources != 0 && !b.held) b.pressPending = true;
}

void LookInput::setDirection(MoveDirection direction, bool held) {
    directions_[static_cast<std::size_t>(direction)] = held;
}

// Clears only what was fed, so held buttons still report a release at the next beginFrame.
void LookInput::releaseAll() {
    for (auto& b : buttons_) b.sources = 0;
    directions_ = {};
    moveStick_ = lookStick_ = glm::vec2(0.0f);
}

void LookInput::beginFrame() {
    for (auto& b : buttons_) {
        // A tap fed down and up before this call has no sources left, so the pending flag holds it
        // for one frame; the next call reports the release.
        const bool heldNow = b.sources != 0 || (b.pressPending && !b.held);
        b.pressed = heldNow && !b.held;
        b.released = !heldNow && b.held;
        b.held = heldNow;
        b.pressPending = false;
    }
    const auto on = [this](MoveDirection d) { return directions_[static_cast<std::size_t>(d)] ? 1.0f : 0.0f; };
    const glm::vec2 keys{on(MoveDirection::Right) - on(MoveDirection::Left),
                         on(MoveDirection::Forward) - on(MoveDirection::Back)};
    // Forward and Right give (1, 1), length 1.41, cut to about (0.71, 0.71), so diagonals are no
    // faster.
    move_ = clampedToUnit(keys + moveStick_);
    lookStickNow_ = lookStick_;
    lookDelta_ = fedLookDelta_;
    fedLookDelta_ = glm::vec2(0.0f);
}

std::string_view LookInput::nameOf(LookButton button) { return buttonNames[static_cast<std::size_t>(button)]; }

std::optional<LookButton> LookInput::buttonNamed(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto it = std::find(buttonNames.begin(), buttonNames.end(), lower);
    if (it == buttonNames.end()) return std::nullopt;
    return static_cast<LookButton>(it - buttonNames.begin());
}

LookInput& installLookInput(Engine& engine) {
    // A second handler would run beginFrame twice a frame, and the second run would clear pressed
    // before the game saw it.
    if (auto* installed = engine.service<LookInput>()) return *installed;
    LookInput& look = engine.install(std::make_unique<LookInput>());
    engine.addStageHandler(FrameStage::Input, [&engine] {
        if (auto* l = engine.service<LookInput>()) l->beginFrame();
    });
    return look;
}

}  // namespace aegis
