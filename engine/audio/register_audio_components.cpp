/*
 * Describes the audio source to the type registry as named fields and operations, adds the
 * listener by name alone, and sets the loader that turns a name into a clip. The names are plain
 * strings, so renaming one here cuts off data that uses the old name.
 */
#include "engine/audio/register_audio_components.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/data/asset_registry.h"
#include "engine/data/type_registry.h"
#include "engine/data/named_enum_codec.h"

namespace aegis {

// Codes a bus by its name in audioBusNames. The specialization has to stand before the "bus" field
// below makes use of it.
template <>
struct FieldCodec<AudioBus> : NamedEnumCodec<AudioBus, audioBusNames> {};

void registerAudioComponents(TypeRegistry& registry, AssetRegistry& assets) {
    registry.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("mute", &AudioSource::mute)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .field("bus", &AudioSource::bus)
        .operation("play", &AudioSource::play)
        .operation("stop", &AudioSource::stop)
        .operation("pause", &AudioSource::pause)
        .operation("unPause", &AudioSource::unPause);
    registry.add<AudioListener>("AudioListener");
    // The content root is taken at each load from the registry passed in, so nothing is captured.
    assets.setLoader<AudioClip>(
        [](const std::string& name, AssetRegistry& registry) { return loadAudioClip(registry.contentRoot(), name); });
}

}  // namespace aegis
