/*
 * Plays clips on a fixed set of OpenAL sources created when the device is opened. Each source sits
 * in a slot that records the voice id playing on it, so callers hold ids, and an id whose slot was
 * taken by a newer sound is no longer found and reads as finished. A clip's samples are uploaded
 * once into a device buffer, which later plays share until a sweep before another upload finds it
 * unused. OpenAL commands act on the current context, so the methods make their own context
 * current first.
 */
#include "engine/audio/openal_audio_backend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/voice_pool.h"
#include "engine/core/log.h"

namespace aegis {
namespace {

// Enough for a firefight, a countdown and the music at once; past it the oldest sound gives way.
constexpr std::size_t voiceLimit = 32;

struct DeviceCloser {
    void operator()(ALCdevice* device) const { alcCloseDevice(device); }
};
struct ContextDestroyer {
    void operator()(ALCcontext* context) const {
        // A context must not be destroyed while it is current; one belonging to somebody else is
        // left as it is.
        if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
};
using DevicePtr = std::unique_ptr<ALCdevice, DeviceCloser>;
using ContextPtr = std::unique_ptr<ALCcontext, ContextDestroyer>;

class OpenAlBackend final : public AudioBackend {
public:
    OpenAlBackend(DevicePtr device, ContextPtr context, std::vector<ALuint> sources)
        : device_(std::move(device)), context_(std::move(context)) {
        for (const ALuint source : sources) slots_.push_back(Slot{source});
    }

    // Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached
    // to a source. The context and device are members, so they are still open while this body
    // runs.
    ~OpenAlBackend() override {
        makeCurrent();
        for (const Slot& slot : slots_) {
            alSourceStop(slot.source);
            alSourcei(slot.source, AL_BUFFER, 0);
            alDeleteSources(1, &slot.source);
        }
        for (const auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.buffer);
    }

    std::string_view name() const override { return "OpenAL"; }

    VoiceId play(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) override {
        if (!clip) return 0;
        makeCurrent();
        alGetError();  // what an earlier call left must not read as this play failing
        const ALuint buffer = bufferFor(clip);
        if (buffer == 0) return 0;
        // When no slot is idle this takes one from a sound still playing, and that sound's id
        // stops being found once the slot gets a new one.
        Slot& slot = freeSlot();
        // OpenAL rejects a buffer change on a playing or paused source, so it is stopped first.
        alSourceStop(slot.source);
        alSourcei(slot.source, AL_BUFFER, static_cast<ALint>(buffer));
        // Recorded before the start is checked: the buffer is attached even if the source does not
        // play, and releaseUnusedBuffers must know that to detach it.
        slot.buffer = buffer;
        apply(slot.source, params);
        alSourcePlay(slot.source);
        // A source the device did not start would read as finished at once and be handed out again
        // and again; it is no voice.
        if (alGetError() != AL_NO_ERROR || state(slot) != AL_PLAYING) {
            slot.voice = 0;
            return 0;
        }
        // Ids begin at 1, which leaves 0 to mean no voice.
        slot.voice = ++lastVoice_;
        slot.looping = params.loop;
        return slot.voice;
    }

    void update(VoiceId voice, const VoiceParams& params) override {
        if (Slot* slot = find(voice)) {
            makeCurrent();
            apply(slot->source, params);
            // Slot choice prefers to cut off one-shots, so it needs the current loop flag and not
            // the one from the start.
            slot->looping = params.loop;
        }
    }

    void setPaused(VoiceId voice, bool paused) override {
        Slot* slot = find(voice);
        if (!slot) return;
        makeCurrent();
        // Resuming is limited to a paused source, because alSourcePlay would restart a playing one
        // from its beginning and replay one that has ended.
        if (paused)
            alSourcePause(slot->source);
        else if (state(*slot) == AL_PAUSED)
            alSourcePlay(slot->source);
    }

    void stop(VoiceId voice) override {
        if (Slot* slot = find(voice)) {
            makeCurrent();
            alSourceStop(slot->source);
            // Clearing the id frees the slot at once; the buffer stays attached until the slot is
            // reused or the buffer is released.
            slot->voice = 0;
        }
    }

    bool finished(VoiceId voice) const override {
        const Slot* slot = find(voice);
        return !slot || idle(*slot);
    }

    void setListener(const ListenerPose& pose, float gain) override {
        makeCurrent();
        alListener3f(AL_POSITION, pose.position.x, pose.position.y, pose.position.z);
        // OpenAL takes the orientation as six floats, the forward vector followed by the up
        // vector.
        const ALfloat orientation[] = {pose.forward.x, pose.forward.y, pose.forward.z, pose.up.x, pose.up.y, pose.up.z};
        alListenerfv(AL_ORIENTATION, orientation);
        alListenerf(AL_GAIN, gain);
    }

private:
    struct Slot {
        ALuint source = 0;
        ALuint buffer = 0;  // attached; may outlive its voice until the slot is reused
        VoiceId voice = 0;  // what plays on it; ids grow, so the smallest is the oldest
        bool looping = false;
    };
    struct Buffer {
        std::shared_ptr<const AudioClip> clip;  // keeps the samples' owner known while the device holds a copy
        ALuint buffer = 0;
    };

    // Other engines may have their own context current; calls here must go to ours.
    void makeCurrent() const {
        if (alcGetCurrentContext() != context_.get()) alcMakeContextCurrent(context_.get());
    }

    ALint state(const Slot& slot) const {
        // finished() gets here without having made the context current itself.
        makeCurrent();
        ALint value = AL_STOPPED;
        alGetSourcei(slot.source, AL_SOURCE_STATE, &value);
        return value;
    }
    bool idle(const Slot& slot) const {
        if (slot.voice == 0) return true;
        const ALint s = state(slot);
        // A paused source is not idle, so its slot does not pass for a free one and its buffer is
        // kept.
        return s == AL_STOPPED || s == AL_INITIAL;
    }

    Slot* find(VoiceId voice) { return findIn(slots_, voice); }
    const Slot* find(VoiceId voice) const { return findIn(slots_, voice); }
    // One search serves both the const and the mutable find. Id 0 must not match, or it would
    // return the first empty slot.
    template <class Slots>
    static auto findIn(Slots& slots, VoiceId voice) -> decltype(&slots.front()) {
        const auto it =
            std::find_if(slots.begin(), slots.end(), [voice](const Slot& s) { return voice != 0 && s.voice == voice; });
        return it == slots.end() ? nullptr : &*it;
    }

    Slot& freeSlot() {
        std::vector<VoiceSlotState> states;
        states.reserve(slots_.size());
        for (const Slot& slot : slots_) states.push_back(VoiceSlotState{slot.voice, idle(slot), slot.looping});
        // States are listed in slot order, so the index returned fits slots_. The list is not
        // empty, since openOpenAlBackend gives up when it gets no sources.
        return slots_[slotForNewSound(states)];
    }

    ALuint bufferFor(const std::shared_ptr<const AudioClip>& clip) {
        if (!clip->hasSamples()) return 0;  // a clip known only by its length has nothing to hear
        if (const auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.buffer;
        releaseUnusedBuffers();
        const PcmSound& sound = clip->sound();
        ALuint buffer = 0;
        // Clears older errors, so the check below speaks for this upload alone.
        alGetError();
        alGenBuffers(1, &buffer);
        // The size is in bytes: one second of stereo at 44100 Hz is 88200 samples, so 176400
        // bytes.
        alBufferData(buffer, sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, sound.samples.data(),
                     static_cast<ALsizei>(sound.samples.size() * sizeof(std::int16_t)), sound.sampleRate);
        // A refused clip is not remembered, so playing it again retries the upload and logs again.
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            Log::line("Audio: the sound device refused the sound '", clip->name(), "'");
            return 0;
        }
        // Holding the clip also keeps its address taken; otherwise a new clip at the same address
        // would find this buffer under its key.
        buffers_.emplace(clip.get(), Buffer{clip, buffer});
        return buffer;
    }

    // Clips nobody else holds any more leave the device once no voice plays them.
    void releaseUnusedBuffers() {
        for (auto it = buffers_.begin(); it != buffers_.end();) {
            const ALuint buffer = it->second.buffer;
            const bool inUse = std::any_of(slots_.begin(), slots_.end(),
                                           [&](const Slot& s) { return s.buffer == buffer && !idle(s); });
            // A use count of 1 means the reference in this map is the last one.
            if (it->second.clip.use_count() > 1 || inUse) {
                ++it;
                continue;
            }
            // Idle slots may still have the buffer attached, and it cannot be deleted until they
            // let go of it.
            for (Slot& slot : slots_)
                if (slot.buffer == buffer) {
                    alSourcei(slot.source, AL_BUFFER, 0);
                    slot.buffer = 0;
                    slot.voice = 0;
                }
            alDeleteBuffers(1, &buffer);
            it = buffers_.erase(it);
        }
    }

    static void apply(ALuint source, const VoiceParams& params) {
        alSourcef(source, AL_GAIN, params.gain);
        alSourcef(source, AL_PITCH, params.pitch);
        alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
        if (params.spatial) {
            alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
            alSource3f(source, AL_POSITION, params.position.x, params.position.y, params.position.z);
            // Under the clamped inverse model a sound is at full gain up to minDistance and fades
            // beyond it: with minDistance 1, a source 4 units away is heard at 1/4. Past
            // maxDistance it stops fading but does not fall silent.
            alSourcef(source, AL_REFERENCE_DISTANCE, params.minDistance);
            alSourcef(source, AL_MAX_DISTANCE, params.maxDistance);
            alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
        } else {
            // Pinned to the listener's ears: no panning, no fading with distance.
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
            alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        }
    }

    // The device outlives the context that plays on it: members are released in reverse order.
    DevicePtr device_;
    ContextPtr context_;
    std::vector<Slot> slots_;
    std::map<const AudioClip*, Buffer> buffers_;
    VoiceId lastVoice_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> openOpenAlBackend(const std::string& deviceName, std::string& error) {
    DevicePtr device(alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str()));
    if (!device) {
        error = deviceName.empty() ? "no sound device could be opened"
                                   : "the sound device '" + deviceName + "' could not be opened";
        return nullptr;
    }
    ContextPtr context(alcCreateContext(device.get(), nullptr));
    // On this and the later early returns the owning pointers destroy the context and close the
    // device.
    if (!context || alcMakeContextCurrent(context.get()) != ALC_TRUE) {
        error = "the sound device opened but would not start playing";
        return nullptr;
    }
    alGetError();
    // The distance model is state of the context, so it is set once ours is current.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    std::vector<ALuint> sources;
    // A device may grant fewer sources than the limit; the first refusal ends the loop, and the
    // backend works with those it got.
    while (sources.size() < voiceLimit) {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) break;
        sources.push_back(source);
    }
    if (sources.empty()) {
        error = "the sound device has no voices to play on";
        return nullptr;
    }
    return std::make_unique<OpenAlBackend>(std::move(device), std::move(context), std::move(sources));
}

}  // namespace aegis
