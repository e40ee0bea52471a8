#pragma once
// Makes the render components available to scene data under their names: Camera, MeshRenderer,
// Light, RenderSettings and BillboardEffect. Given the assets too, it teaches them to load textures
// (what MeshRenderer.texture names).
namespace aegis {

class TypeRegistry;
class AssetRegistry;

void registerRenderComponents(TypeRegistry& registry);
void registerRenderComponents(TypeRegistry& registry, AssetRegistry& assets);

}  // namespace aegis
