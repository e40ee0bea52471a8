#pragma once
// What plays the sounds: the sound device, or a silent stand-in for headless runs and tests. The
// audio system speaks to it in voices, one per sound playing; a voice id is never reused.
#include <cstdint>
#include <memory>
#include <string_view>

#include <glm/glm.hpp>

namespace aegis {

class AudioClip;

using VoiceId = std::uint64_t;  // 0: no voice

struct VoiceParams {
    float gain = 1.0f;
    float pitch = 1.0f;  // above 0
    bool loop = false;
    // A spatial voice sits at `position` in the world and fades with distance from the listener;
    // any other plays at the listener's ears (menu clicks, music).
    bool spatial = false;
    glm::vec3 position{0.0f};
    float minDistance = 1.0f;    // closer than this it plays at full gain
    float maxDistance = 500.0f;  // farther than this it fades no more
};

// Where the player hears from: the camera's place and facing.
struct ListenerPose {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, -1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual std::string_view name() const = 0;
    // Starts `clip` from its beginning on a new voice; 0 when it cannot be played.
    virtual VoiceId play(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) = 0;
    virtual void update(VoiceId voice, const VoiceParams& params) = 0;
    virtual void setPaused(VoiceId voice, bool paused) = 0;
    virtual void stop(VoiceId voice) = 0;
    // Done, stopped or unknown; a paused voice is not finished.
    virtual bool finished(VoiceId voice) const = 0;
    // The listener, and the gain every sound is scaled by (0 silences the game).
    virtual void setListener(const ListenerPose& pose, float gain) = 0;
};

}  // namespace aegis
