#pragma once
// Makes the Animator available to scene data and scripts, and teaches the assets to load clips
// ("content/anim/clips/<name>.json") and controllers ("content/anim/<name>.json").
namespace aegis {

class TypeRegistry;
class AssetRegistry;

void registerAnimationAssets(AssetRegistry& assets);
void registerAnimationComponents(TypeRegistry& registry);

}  // namespace aegis
