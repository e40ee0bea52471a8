/*
 * Describes the render components to the type registry, pairing a text name with a member pointer
 * for each exposed field, and tells the asset registry how to load textures and materials. The
 * codec specialisations come first, because an explicit specialisation must be declared before
 * anything instantiates it. The overload with an AssetRegistry calls the one without and then adds
 * the loaders.
 */
#include "engine/render/register_render_components.h"

#include "engine/data/asset_registry.h"
#include "engine/data/named_enum_codec.h"
#include "engine/data/type_registry.h"
#include "engine/render/billboard_effect.h"
#include "engine/render/billboard_emitter.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture.h"

namespace aegis {

// The enumerations scene data writes by name.
template <>
struct FieldCodec<LightType> : NamedEnumCodec<LightType, lightTypeNames> {};
// A shape added to the enum needs its name at the same place in meshShapeNames, which lists them
// in the enum's order.
template <>
struct FieldCodec<MeshShape> : NamedEnumCodec<MeshShape, meshShapeNames> {};
template <>
struct FieldCodec<BillboardKind> : NamedEnumCodec<BillboardKind, billboardKindNames> {};
template <>
struct FieldCodec<BillboardBlend> : NamedEnumCodec<BillboardBlend, billboardBlendNames> {};

// The compiler checks the member pointers but not the strings. Renaming a member only needs its
// pointer changed here, while changing a string changes the name the field is known by in data.
void registerRenderComponents(TypeRegistry& registry) {
    registry.add<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("clearColor", &Camera::clearColor)
        .field("drawSky", &Camera::drawSky)
        .field("clearDepthOnly", &Camera::clearDepthOnly)
        .field("depth", &Camera::depth)
        .field("cullingMask", &Camera::cullingMask)
        .field("weaponLayerMask", &Camera::weaponLayerMask)
        .field("weaponFieldOfView", &Camera::weaponFieldOfView)
        .field("weaponNearClip", &Camera::weaponNearClip)
        .field("backdrop", &Camera::backdrop);
    // The cached mesh key is left out, since meshContentKey derives it from `vertices` and
    // `indices`. Code that edits those in place and keeps both counts must also call
    // markMeshChanged. `texture` and `material` point to assets, whose loaders are set in the
    // overload below.
    registry.add<MeshRenderer>("MeshRenderer")
        .field("shape", &MeshRenderer::shape)
        .field("size", &MeshRenderer::size)
        .field("center", &MeshRenderer::center)
        .field("vertices", &MeshRenderer::vertices)
        .field("indices", &MeshRenderer::indices)
        .field("color", &MeshRenderer::color)
        .field("emissive", &MeshRenderer::emissive)
        .field("texture", &MeshRenderer::texture)
        .field("textureScale", &MeshRenderer::textureScale)
        .field("material", &MeshRenderer::material)
        .field("castShadows", &MeshRenderer::castShadows)
        .field("receiveShadows", &MeshRenderer::receiveShadows);
    // These are the raw values; limits are applied where they are used. A shadowMapSize of 100
    // stays 100 in the component and becomes 256 in selectLights, and a negative intensity counts
    // as zero in Light::radiance.
    registry.add<Light>("Light")
        .field("type", &Light::type)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("castShadows", &Light::castShadows)
        .field("shadowDistance", &Light::shadowDistance)
        .field("shadowBias", &Light::shadowBias)
        .field("shadowMapSize", &Light::shadowMapSize);
    registry.add<RenderSettings>("RenderSettings")
        .field("ambientColor", &RenderSettings::ambientColor)
        .field("fogEnabled", &RenderSettings::fogEnabled)
        .field("fogColor", &RenderSettings::fogColor)
        .field("fogStart", &RenderSettings::fogStart)
        .field("fogEnd", &RenderSettings::fogEnd)
        .field("skyTopColor", &RenderSettings::skyTopColor)
        .field("skyHorizonColor", &RenderSettings::skyHorizonColor)
        .field("skyBottomColor", &RenderSettings::skyBottomColor);
    // `kind` and `blend` are enumerations and rely on the codecs above. `restart` is registered as
    // an operation because it is a method to call, not a value to store.
    registry.add<BillboardEffect>("BillboardEffect")
        .field("kind", &BillboardEffect::kind)
        .field("blend", &BillboardEffect::blend)
        .field("lifetime", &BillboardEffect::lifetime)
        .field("startSize", &BillboardEffect::startSize)
        .field("endSize", &BillboardEffect::endSize)
        .field("startColor", &BillboardEffect::startColor)
        .field("endColor", &BillboardEffect::endColor)
        .field("tracerEnd", &BillboardEffect::tracerEnd)
        .field("tracerWidth", &BillboardEffect::tracerWidth)
        .field("spin", &BillboardEffect::spin)
        .field("destroyWhenDone", &BillboardEffect::destroyWhenDone)
        .operation("restart", &BillboardEffect::restart);
    // Many names match those of BillboardEffect but point to this class's own members, so a field
    // added to one has to be added to the other separately.
    registry.add<BillboardEmitter>("BillboardEmitter")
        .field("kind", &BillboardEmitter::kind)
        .field("blend", &BillboardEmitter::blend)
        .field("capacity", &BillboardEmitter::capacity)
        .field("rate", &BillboardEmitter::rate)
        .field("burst", &BillboardEmitter::burst)
        .field("duration", &BillboardEmitter::duration)
        .field("lifetime", &BillboardEmitter::lifetime)
        .field("startSize", &BillboardEmitter::startSize)
        .field("endSize", &BillboardEmitter::endSize)
        .field("startColor", &BillboardEmitter::startColor)
        .field("endColor", &BillboardEmitter::endColor)
        .field("spin", &BillboardEmitter::spin)
        .field("area", &BillboardEmitter::area)
        .field("velocity", &BillboardEmitter::velocity)
        .field("velocitySpread", &BillboardEmitter::velocitySpread)
        .field("acceleration", &BillboardEmitter::acceleration)
        .field("destroyWhenDone", &BillboardEmitter::destroyWhenDone)
        .operation("emit", &BillboardEmitter::emit);
}

// Use this form when assets will be loaded as well; the other one registers the component types
// and leaves the loaders unset.
void registerRenderComponents(TypeRegistry& registry, AssetRegistry& assets) {
    registerRenderComponents(registry);
    // The lambda's `registry` is the AssetRegistry passed in at load time and hides the outer
    // TypeRegistry. Nothing is captured, so the loader does not depend on the lifetime of this
    // call's arguments, and the content root is read at each load.
    assets.setLoader<Texture>(
        [](const std::string& name, AssetRegistry& registry) { return loadTexture(registry.contentRoot(), name); });
    // Never fails: an unknown material is logged and drawn plain (see material.h).
    assets.setLoader<Material>(
        [](const std::string& name, AssetRegistry& registry) -> Result<std::shared_ptr<Material>> {
            return loadMaterial(registry, name);
        });
}

}  // namespace aegis
