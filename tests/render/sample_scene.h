/*
 * Fills a world the caller owns with fixed objects and leaves the drawing to the caller. Nothing
 * here uses chance or the clock, so the same calls place the same scene. addShape is the base:
 * addFigure chains it from parent to child into a skeleton, and buildSampleYard combines both with
 * the light, camera and settings helpers. The helpers return references so that callers can set
 * what the parameters leave out, such as an offset, a glow or a turn.
 */
#pragma once
// Scenes the render tests, the screenshot and the benchmark draw: a yard of floor, crates and a
// ramp, soldiers built of primitives as their animation rigs pose them, a sun with shadows, fog,
// sky and a few effects. Header-only so the benchmark can build the same scenes.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/billboard_effect.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"

namespace aegis::testing {

// With a parent, `at` is measured from it and turns with it; without one it is a place in the
// world.
inline MeshRenderer& addShape(World& world, const std::string& name, MeshShape shape, glm::vec3 at, glm::vec3 size,
                              glm::vec4 color, GameObject* parent = nullptr) {
    GameObject& o = world.createObject(name, parent);
    o.setLocalPosition(at);
    MeshRenderer& r = o.addComponent<MeshRenderer>();
    r.shape = shape;
    r.size = size;
    r.color = color;
    return r;
}

// A standing figure with its feet at `at`, facing `yawDegrees`: bones are child objects named as
// the rig names them, each carrying its limb below its joint.
inline GameObject& addFigure(World& world, const std::string& name, glm::vec3 at, float yawDegrees, glm::vec4 uniform) {
    GameObject& root = world.createObject(name);
    root.setPosition(at);
    root.setEulerAngles({0, yawDegrees, 0});
    const glm::vec4 skin{0.85f, 0.65f, 0.5f, 1}, boots{0.12f, 0.1f, 0.08f, 1}, gear{0.2f, 0.22f, 0.2f, 1};
    // Offsets add up down the leg: 0.95 - 0.08 - 0.43 - 0.42 leaves the foot's centre 0.02 above
    // `at`, so changing one moves everything below it.
    MeshRenderer& hips = addShape(world, "Hips", MeshShape::Box, {0, 0.95f, 0}, {0.36f, 0.2f, 0.22f}, uniform, &root);
    GameObject& h = hips.gameObject();
    addShape(world, "Spine", MeshShape::Box, {0, 0.3f, 0}, {0.42f, 0.5f, 0.26f}, uniform, &h);
    GameObject& spine = *h.findChild("Spine");
    addShape(world, "Vest", MeshShape::Box, {0, 0.02f, -0.02f}, {0.46f, 0.4f, 0.3f}, gear, &spine);
    MeshRenderer& head = addShape(world, "Head", MeshShape::Sphere, {0, 0.42f, 0}, {0.24f, 0.24f, 0.24f}, skin, &spine);
    // Its radius is 0.135 against the head's 0.12 and its centre 0.05 higher, so it covers the
    // crown but not the chin: its bottom is at -0.085, the head's at -0.12.
    addShape(world, "Helmet", MeshShape::Sphere, {0, 0.05f, 0.01f}, {0.27f, 0.27f, 0.27f}, gear, &head.gameObject());
    for (float side : {-1.0f, 1.0f}) {
        const std::string s = side < 0 ? "Left" : "Right";
        MeshRenderer& arm = addShape(world, s + "UpperArm", MeshShape::Capsule, {side * 0.27f, 0.2f, 0},
                                     {0.11f, 0.32f, 0.11f}, uniform, &spine);
        // Shifts the capsule, not the joint: 0.32 long and centred at -0.14, it runs from 0.02
        // above the shoulder to -0.30, where the forearm's joint sits. The other limbs overlap
        // their joints the same way.
        arm.center = {0, -0.14f, 0};
        arm.gameObject().setLocalEulerAngles({0, 0, side * 8.0f});
        MeshRenderer& fore = addShape(world, s + "ForeArm", MeshShape::Capsule, {0, -0.3f, 0}, {0.1f, 0.3f, 0.1f}, skin,
                                      &arm.gameObject());
        fore.center = {0, -0.13f, 0};
        MeshRenderer& leg = addShape(world, s + "UpLeg", MeshShape::Capsule, {side * 0.1f, -0.08f, 0},
                                     {0.15f, 0.46f, 0.15f}, uniform, &h);
        leg.center = {0, -0.21f, 0};
        MeshRenderer& shin = addShape(world, s + "Leg", MeshShape::Capsule, {0, -0.43f, 0}, {0.13f, 0.44f, 0.13f},
                                      uniform, &leg.gameObject());
        shin.center = {0, -0.2f, 0};
        addShape(world, s + "Foot", MeshShape::Box, {0, -0.42f, -0.05f}, {0.12f, 0.08f, 0.26f}, boots,
                 &shin.gameObject());
    }
    return root;
}

inline RenderSettings& addOutdoorLook(World& world) {
    // Sets no field, so the look is whatever RenderSettings defaults to.
    return world.createObject("Render Settings").addComponent<RenderSettings>();
}

inline Light& addSun(World& world, glm::vec3 eulerDegrees) {
    GameObject& o = world.createObject("Sun");
    o.setEulerAngles(eulerDegrees);
    Light& sun = o.addComponent<Light>();
    sun.type = LightType::Directional;
    sun.color = {1.0f, 0.95f, 0.85f};
    sun.intensity = 1.1f;
    return sun;
}

inline Camera& addCamera(World& world, glm::vec3 at, glm::vec3 eulerDegrees) {
    GameObject& o = world.createObject("Main Camera");
    o.setPosition(at);
    o.setEulerAngles(eulerDegrees);
    return o.addComponent<Camera>();
}

// The picture to look at: a yard with crates, a ramp, two soldiers, a burning barrel, a muzzle flash.
inline void buildSampleYard(World& world) {
    addOutdoorLook(world);
    addSun(world, {-50, -35, 0});
    // Added even if the world already has a camera, as in the warm-up tests, which then hold two.
    addCamera(world, {0, 1.7f, 1.5f}, {-10, 0, 0});
    // Centred at -0.1 and 0.2 thick, its top lies at y = 0, so a centred shape stands on it at
    // half its height: 0.5 for Crate A, 0.45 for the barrel.
    addShape(world, "Floor", MeshShape::Box, {0, -0.1f, -20}, {80, 0.2f, 80}, {0.45f, 0.47f, 0.42f, 1});
    const glm::vec4 wood{0.55f, 0.4f, 0.22f, 1}, concrete{0.62f, 0.6f, 0.56f, 1};
    addShape(world, "Crate A", MeshShape::Box, {-3, 0.5f, -4}, {1, 1, 1}, wood);
    addShape(world, "Crate B", MeshShape::Box, {-3.2f, 1.5f, -4.1f}, {1, 1, 1}, wood)
        .gameObject()
        .setEulerAngles({0, 20, 0});
    addShape(world, "Crate C", MeshShape::Box, {3.5f, 0.75f, -8}, {1.5f, 1.5f, 1.5f}, wood);
    addShape(world, "Wall", MeshShape::Box, {0, 1.5f, -22}, {30, 3, 0.4f}, concrete);
    // No half height here: a ramp's mesh has its base at y = 0.
    addShape(world, "Ramp", MeshShape::Ramp, {6, 0, -14}, {3, 1.5f, 5}, concrete);
    addShape(world, "Barrel", MeshShape::Cylinder, {-1.5f, 0.45f, -7}, {0.6f, 0.9f, 0.6f}, {0.6f, 0.15f, 0.1f, 1});
    addShape(world, "Lamp", MeshShape::Sphere, {1.5f, 2.8f, -10}, {0.25f, 0.25f, 0.25f}, {1, 1, 0.8f, 1}).emissive = {
        1, 0.9f, 0.6f};
    // At yaw 0 a figure looks along -Z, away from the camera; 200 and 150 degrees turn both mostly
    // towards it.
    addFigure(world, "Soldier", {0.5f, 0, -5}, 200.0f, {0.3f, 0.36f, 0.24f, 1});
    addFigure(world, "Hostile", {2.5f, 0, -11}, 150.0f, {0.4f, 0.3f, 0.3f, 1});

    // The screenshot test expects exactly three billboards, and a warm-up test compares frames
    // byte for byte, so an effect that visibly changes between frames would break it.
    GameObject& fireObject = world.createObject("Fire");
    fireObject.setPosition({-1.5f, 1.2f, -7});
    BillboardEffect& fire = fireObject.addComponent<BillboardEffect>();
    fire.kind = BillboardKind::Fire;
    fire.lifetime = 0.0f;
    fire.startSize = 0.8f;
    fire.startColor = {1.0f, 0.55f, 0.15f, 0.9f};
    GameObject& smokeObject = world.createObject("Smoke");
    smokeObject.setPosition({-1.4f, 2.3f, -7.2f});
    BillboardEffect& smoke = smokeObject.addComponent<BillboardEffect>();
    smoke.kind = BillboardKind::Smoke;
    smoke.blend = BillboardBlend::Alpha;
    smoke.lifetime = 0.0f;
    smoke.startSize = 1.6f;
    smoke.startColor = {0.3f, 0.3f, 0.3f, 0.6f};
    GameObject& tracerObject = world.createObject("Tracer");
    tracerObject.setPosition({0.9f, 1.4f, -5.5f});
    BillboardEffect& tracer = tracerObject.addComponent<BillboardEffect>();
    tracer.kind = BillboardKind::Tracer;
    tracer.lifetime = 0.0f;
    tracer.tracerEnd = {-4.5f, 1.3f, -12};
    tracer.startColor = {1.0f, 0.9f, 0.6f, 1.0f};
    GameObject& pointObject = world.createObject("Fire Light");
    // Half a metre nearer the camera than the barrel's axis and outside its 0.3 radius, so the
    // light reaches the side in view.
    pointObject.setPosition({-1.5f, 1.5f, -6.5f});
    Light& glow = pointObject.addComponent<Light>();
    glow.type = LightType::Point;
    glow.color = {1.0f, 0.6f, 0.3f};
    glow.intensity = 1.5f;
    glow.range = 5.0f;
}

}  // namespace aegis::testing
