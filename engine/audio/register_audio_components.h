#pragma once
// Makes the audio components available to scene data and teaches the assets to load sound clips.
namespace aegis {

class TypeRegistry;
class AssetRegistry;

void registerAudioComponents(TypeRegistry& registry, AssetRegistry& assets);

}  // namespace aegis
