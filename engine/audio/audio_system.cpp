/*
 * Keeps a list that ties each backend voice to the source that started it, or to no source for a
 * sound left at a point. The private play, stop and pause calls work on the voices of one source,
 * while update() drops finished voices and sends the others fresh parameters. Bus volume is
 * multiplied into each voice's gain here; the listener volume goes to the backend apart from the
 * voices.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/enabled_components.h"
#include "engine/core/engine.h"

namespace aegis {

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(std::move(backend)) {
    // Sounds started before the first update() already have a listener pose and volume.
    backend_->setListener(listenerPose(), listenerVolume_);
    stageHandler_ = engine.addStageHandler(FrameStage::AfterLateUpdate, [this] { update(); });
}

// The handler captures this, so it must be removed before the object is gone.
AudioSystem::~AudioSystem() { engine_.removeStageHandler(stageHandler_); }

SilentAudioBackend* AudioSystem::silentBackend() const { return dynamic_cast<SilentAudioBackend*>(backend_.get()); }

void AudioSystem::setListenerVolume(float volume) {
    // std::clamp would let a NaN through, since comparisons with it are false, so it is caught
    // first.
    listenerVolume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    backend_->setListener(listenerPose(), listenerVolume_);
}

void AudioSystem::setBusVolume(AudioBus bus, float volume) {
    busVolumes_[static_cast<std::size_t>(bus)] = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

VoiceParams AudioSystem::onBus(VoiceParams params, AudioBus bus) const {
    params.gain *= busVolume(bus);
    return params;
}

void AudioSystem::playClipAtPoint(std::shared_ptr<const AudioClip> clip, const glm::vec3& position, float volume) {
    if (!clip) return;
    VoiceParams params;
    params.gain = std::clamp(volume, 0.0f, 1.0f);
    params.spatial = true;
    params.position = position;
    // Left in the world, it is an effect: the explosion of a grenade, a shell casing.
    if (const VoiceId id = backend_->play(clip, onBus(params, AudioBus::Effects)))
        voices_.push_back(Voice{id, nullptr, {}, 1.0f, false, params});
}

void AudioSystem::update() {
    const ListenerPose pose = listenerPose();
    backend_->setListener(pose, listenerVolume_);
    std::erase_if(voices_, [&](const Voice& voice) {
        if (backend_->finished(voice.id)) return true;
        if (!voice.owner) {
            // atPoint keeps the gain from before its bus, so scaling it every frame does not
            // compound: 0.8 on a bus at 0.5 stays at 0.4 instead of falling to 0.2 on the next
            // frame.
            backend_->update(voice.id, onBus(voice.atPoint, AudioBus::Effects));
            return false;
        }
        // A source destroyed this frame is stopped by its onDisable when the world releases it.
        const AudioSource* source = voice.ownerAlive.get();
        // The entry stays in the list so that stopVoices can still find it, which it does by the
        // raw owner pointer.
        if (!source) return false;
        backend_->update(voice.id,
                         onBus(source->voiceParams(pose.position, voice.volumeScale, voice.ownClip), source->bus));
        return false;
    });
}

void AudioSystem::play(AudioSource& source, const std::shared_ptr<const AudioClip>& clip, float volumeScale,
                       bool ownClip) {
    // Playing the clip again replaces its earlier voice; one-shots keep sounding.
    if (ownClip) stopVoices(source, true);
    const VoiceParams params = onBus(source.voiceParams(listenerPose().position, volumeScale, ownClip), source.bus);
    // Id 0 means the backend started nothing, so there is no voice to follow.
    if (const VoiceId id = backend_->play(clip, params))
        voices_.push_back(Voice{id, &source, Ref<AudioSource>(source), volumeScale, ownClip, {}});
}

void AudioSystem::stopVoices(const AudioSource& source, bool onlyOwnClip) {
    std::erase_if(voices_, [&](const Voice& voice) {
        if (voice.owner != &source || (onlyOwnClip && !voice.ownClip)) return false;
        backend_->stop(voice.id);
        return true;
    });
}

void AudioSystem::pauseVoices(const AudioSource& source, bool paused) {
    for (const Voice& voice : voices_)
        if (voice.owner == &source) backend_->setPaused(voice.id, paused);
}

// Pausing does not finish a voice, so a paused one still counts here.
bool AudioSystem::sounding(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& voice) { return voice.owner == &source && !backend_->finished(voice.id); });
}

ListenerPose AudioSystem::listenerPose() const {
    // The one enabled last is heard; listeners enabled before this service was installed count too.
    const std::vector<AudioListener*> listeners = enabledInEnableOrder<AudioListener>(engine_.world());
    if (listeners.empty()) return ListenerPose{};
    const GameObject& camera = listeners.back()->gameObject();
    return ListenerPose{camera.position(), camera.forward(), camera.up()};
}

}  // namespace aegis
