#pragma once
// The audio service: owns the backend, knows which voices belong to which source, and once a frame
// (after late updates) moves the listener to its camera and spatial voices to their objects.
#include <array>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_bus.h"
#include "engine/core/object_ref.h"

namespace aegis {

class AudioClip;
class AudioListener;
class AudioSource;
class Engine;
class SilentAudioBackend;

class AudioSystem {
public:
    AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    std::string_view backendName() const { return backend_->name(); }
    // The silent backend, for tests that ask what was played; null on a real device.
    SilentAudioBackend* silentBackend() const;

    // Scales every sound of the game (0 mutes it); kept within 0..1.
    void setListenerVolume(float volume);
    float listenerVolume() const { return listenerVolume_; }

    // The player's music and effects volumes: each scales the sounds of its bus, under the listener
    // volume; kept within 0..1 (not a number reads as 0). Playing voices follow from the next frame.
    void setBusVolume(AudioBus bus, float volume);
    float busVolume(AudioBus bus) const { return busVolumes_[static_cast<std::size_t>(bus)]; }

    // A sound left in the world at `position` (an explosion, a shell casing): it plays to its end
    // whatever happens to the object that made it.
    void playClipAtPoint(std::shared_ptr<const AudioClip> clip, const glm::vec3& position, float volume = 1.0f);

    // The frame's work: the listener follows its object, voices follow their sources, finished
    // and orphaned voices are let go.
    void update();

private:
    friend class AudioSource;

    struct Voice {
        VoiceId id = 0;
        const AudioSource* owner = nullptr;  // null for sounds played at a point
        Ref<AudioSource> ownerAlive;
        float volumeScale = 1.0f;
        bool ownClip = false;  // the source's clip, which follows its loop flag, rather than a one-shot
        VoiceParams atPoint;   // a sound played at a point: what it was started with, before its bus
    };

    void play(AudioSource& source, const std::shared_ptr<const AudioClip>& clip, float volumeScale, bool ownClip);
    void stopVoices(const AudioSource& source, bool onlyOwnClip);
    void pauseVoices(const AudioSource& source, bool paused);
    bool sounding(const AudioSource& source) const;
    ListenerPose listenerPose() const;
    // What the device is told for a voice: its own parameters scaled by its bus.
    VoiceParams onBus(VoiceParams params, AudioBus bus) const;

    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    float listenerVolume_ = 1.0f;
    std::array<float, audioBusNames.size()> busVolumes_{1.0f, 1.0f};
    int stageHandler_ = 0;
};

}  // namespace aegis
