/*
 * Chooses the backend at start-up, wraps it in the audio service and gives that to the engine to
 * own.
 */
#include "engine/audio/install_audio.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/openal_audio_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace aegis {

AudioSystem& installAudio(Engine& engine, bool silent) {
    std::unique_ptr<AudioBackend> backend;
    if (!silent) {
        std::string error;
        backend = openOpenAlBackend({}, error);
        if (!backend) Log::line("Audio: ", error, "; the game goes on without sound");
    }
    // Reached both when silence was asked for and when the device failed to open.
    if (!backend) backend = std::make_unique<SilentAudioBackend>(engine.clock());
    return engine.install(std::make_unique<AudioSystem>(engine, std::move(backend)));
}

}  // namespace aegis
