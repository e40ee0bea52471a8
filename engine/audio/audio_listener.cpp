#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

namespace aegis {
namespace {
AudioSystem* systemOf(const Component& component) {
    Engine* engine = component.world().engine();
    return engine ? engine->service<AudioSystem>() : nullptr;
}
}  // namespace

void AudioListener::onEnable() {
    if (AudioSystem* system = systemOf(*this)) system->listenerEnabled(*this);
}

void AudioListener::onDisable() {
    if (AudioSystem* system = systemOf(*this)) system->listenerDisabled(*this);
}

}  // namespace aegis
