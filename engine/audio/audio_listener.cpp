/*
 * Enlists the listener when it is enabled and delists it when disabled.
 */
#include "engine/audio/audio_listener.h"

#include "engine/core/enabled_components.h"

namespace aegis {

void AudioListener::onEnable() { enlist(*this); }

void AudioListener::onDisable() { delist(*this); }

}  // namespace aegis
