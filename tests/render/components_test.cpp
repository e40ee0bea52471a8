/*
 * Drives the render components through the field tables a scene load uses, then checks the values
 * they start with. The fixture registers the types, and its read helper finds a type, then a
 * field, and feeds JSON through a FieldReader, turning the outcome into a string that is empty on
 * success. Tests add components to a shared object, read fields into them and look at the members
 * or at the error text. Defaults and light output are checked on bare components without an
 * engine.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/data/asset_registry.h"
#include "engine/data/field_reader.h"
#include "engine/data/type_registry.h"
#include "engine/render/billboard_effect.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/register_render_components.h"
#include "engine/render/render_settings.h"

namespace aegis::testing {
namespace {

class RenderComponents : public ::testing::Test {
protected:
    // The members declared further down are already built when this body runs, so the registries
    // can be filled here. Until they are, read answers "no type" for every name.
    RenderComponents() {
        Log::setEcho(false);
        registerRenderComponents(types, assets);
    }
    // Reads one field from scene JSON into a component as a scene load does; "" or the error.
    std::string read(Component& component, const std::string& typeName, const std::string& field, const Json& value) {
        // An unknown type or field comes back as text instead of a crash, so a misspelt name in a
        // test shows up in the failed comparison.
        const ComponentTypeInfo* type = types.find(typeName);
        if (!type) return "no type " + typeName;
        const FieldInfo* info = type->field(field);
        if (!info) return "no field " + field;
        // The callback finds nothing, so a field that depends on it cannot be resolved through
        // this helper.
        FieldReader reader(&assets, [](std::string_view) { return nullptr; });
        const Status read = reader.read(component, *type, *info, value);
        // Errors can surface at two points: while the value is read, or when the reader finishes.
        // finish runs only after a good read, so the first error is the one reported.
        return read ? reader.finish().error() : read.error();
    }
    Engine engine;
    TypeRegistry types;
    AssetRegistry assets{AEGIS_TEST_DATA_DIR};
    // Must stay below engine: members are initialised in the order they are declared, and this one
    // calls into the engine's world.
    GameObject& object = engine.world().createObject("Prop");
};

TEST_F(RenderComponents, ShapesAndKindsAreReadByName) {
    auto& mesh = object.addComponent<MeshRenderer>();
    EXPECT_EQ(read(mesh, "MeshRenderer", "shape", "ramp"), "");
    EXPECT_EQ(mesh.shape, MeshShape::Ramp);
    const std::string wrong = read(mesh, "MeshRenderer", "shape", "cube");
    // The message has to list the names that would have worked, and the failed read must leave the
    // shape set before it.
    EXPECT_NE(wrong.find("\"capsule\""), std::string::npos) << wrong;
    EXPECT_EQ(mesh.shape, MeshShape::Ramp);

    auto& light = object.addComponent<Light>();
    EXPECT_EQ(read(light, "Light", "type", "point"), "");
    EXPECT_EQ(light.type, LightType::Point);

    auto& effect = object.addComponent<BillboardEffect>();
    EXPECT_EQ(read(effect, "BillboardEffect", "kind", "smoke"), "");
    EXPECT_EQ(read(effect, "BillboardEffect", "blend", "alpha"), "");
    EXPECT_EQ(effect.kind, BillboardKind::Smoke);
    EXPECT_EQ(effect.blend, BillboardBlend::Alpha);
}

TEST_F(RenderComponents, LevelMeshesReadLikeMeshColliders) {
    auto& mesh = object.addComponent<MeshRenderer>();
    // Vertices come as nested triples and indices as one flat list, three to a triangle.
    EXPECT_EQ(read(mesh, "MeshRenderer", "vertices", Json::parse("[[0,0,0],[1,0,0],[0,0,-1]]")), "");
    EXPECT_EQ(read(mesh, "MeshRenderer", "indices", Json::parse("[0,1,2]")), "");
    EXPECT_EQ(mesh.vertices.size(), 3u);
    EXPECT_EQ(mesh.indices, (std::vector<int>{0, 1, 2}));
}

// What the copier and the driver write of a field, the loader reads back to the same value: a
// field whose reader and writer disagree would change a copied object or a scripted check.
TEST_F(RenderComponents, EveryFieldReadsBackWhatItWrites) {
    // The shape and colour differ from the default box and white, so a reader that ignored its
    // input would leave the copy visibly unequal.
    auto& mesh = object.addComponent<MeshRenderer>();
    ASSERT_EQ(read(mesh, "MeshRenderer", "shape", "capsule"), "");
    ASSERT_EQ(read(mesh, "MeshRenderer", "color", Json::parse("[0.25, 0.5, 0.75, 1]")), "");
    auto& light = object.addComponent<Light>();
    ASSERT_EQ(read(light, "Light", "type", "point"), "");
    ASSERT_EQ(read(light, "Light", "range", 7.5), "");
    auto& effect = object.addComponent<BillboardEffect>();
    ASSERT_EQ(read(effect, "BillboardEffect", "kind", "smoke"), "");
    GameObject& copies = engine.world().createObject("Copy");
    struct Pair {
        const char* type;
        Component* original;
        Component* copy;
    };
    // Each copy is a fresh component on another object. Camera and RenderSettings keep their
    // defaults, so for them the loop shows only that default values survive the trip.
    const Pair pairs[] = {
        {"MeshRenderer", &mesh, &copies.addComponent<MeshRenderer>()},
        {"Light", &light, &copies.addComponent<Light>()},
        {"BillboardEffect", &effect, &copies.addComponent<BillboardEffect>()},
        {"Camera", &object.addComponent<Camera>(), &copies.addComponent<Camera>()},
        {"RenderSettings", &object.addComponent<RenderSettings>(), &copies.addComponent<RenderSettings>()},
    };
    PathWriter writer;
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.type);
        const ComponentTypeInfo* type = types.find(p.type);
        ASSERT_NE(type, nullptr);
        // A type registered without fields would let the loop below pass having checked nothing.
        ASSERT_FALSE(type->fields.empty());
        for (const FieldInfo& field : type->fields) {
            const Json written = field.write(*p.original, writer);
            EXPECT_EQ(read(*p.copy, p.type, field.name, written), "") << field.name << " = " << written.dump();
            // Comparing the JSON written from both sides, and not the members, lets one loop serve
            // every type, and a newly registered field is covered without touching this test.
            EXPECT_EQ(field.write(*p.copy, writer), written) << field.name;
        }
    }
}

TEST_F(RenderComponents, MissingTexturesAreSceneErrors) {
    auto& mesh = object.addComponent<MeshRenderer>();
    // The error must name the missing texture so that a level author can find it, and the pointer
    // stays null.
    const std::string error = read(mesh, "MeshRenderer", "texture", "walls/no_such_brick");
    EXPECT_NE(error.find("no_such_brick"), std::string::npos) << error;
    EXPECT_EQ(mesh.texture, nullptr);
}

TEST(RenderDefaults, DrawSomethingSensibleUntouched) {
    const Camera camera;
    EXPECT_GT(camera.fieldOfView, 30.0f);
    EXPECT_LT(camera.nearClip, camera.farClip);
    EXPECT_EQ(camera.weaponLayerMask, 0);  // no weapon pass unless asked for
    // All bits set, so objects on every layer are drawn.
    EXPECT_EQ(camera.cullingMask, ~0);
    const MeshRenderer mesh;
    EXPECT_EQ(mesh.shape, MeshShape::Box);
    EXPECT_EQ(mesh.size, glm::vec3(1.0f));
    EXPECT_EQ(mesh.color, glm::vec4(1.0f));
    EXPECT_TRUE(mesh.castShadows);
    const RenderSettings settings;
    // A start below the end keeps the fog's span above zero.
    EXPECT_LT(settings.fogStart, settings.fogEnd);
}

TEST(LightRadiance, NeverGoesNegativeOrNaN) {
    Light light;
    light.color = {1.0f, 0.5f, 0.0f};
    light.intensity = 2.0f;
    EXPECT_EQ(light.radiance(), glm::vec3(2.0f, 1.0f, 0.0f));
    light.intensity = -1.0f;
    EXPECT_EQ(light.radiance(), glm::vec3(0.0f));
    // NaN compares false with everything, itself included, so a plain maximum against zero may let
    // it through. The equality below would fail if it did.
    light.intensity = NAN;
    EXPECT_EQ(light.radiance(), glm::vec3(0.0f));
    light.intensity = 1.0f;
    // Each channel is judged alone: the negative and the infinite one both become 0, and the good
    // 0.25 beside them survives.
    light.color = {-1.0f, INFINITY, 0.25f};
    EXPECT_EQ(light.radiance(), glm::vec3(0.0f, 0.0f, 0.25f));
}

}  // namespace
}  // namespace aegis::testing
