/*
 * Checks how materials are read from a JSON table, what replaces them when the table is wrong, and
 * how a mesh renderer combines a material with its own fields. Each test writes materials.json
 * into a temporary folder, then asks an asset registry rooted there for a material by name.
 * Failures are looked for in the log, which is shared state and so is cleared before it is
 * searched. The table has to be written before the first request, since a loaded material is kept
 * and shared.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/data/asset_registry.h"
#include "engine/data/field_reader.h"
#include "engine/data/type_registry.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/png_file.h"
#include "engine/render/register_render_components.h"
#include "tests/support/temp_folder.h"

namespace aegis::testing {
namespace {

// A content folder of its own: one 2x2 texture and the material table each test writes.
class MaterialTable : public ::testing::Test {
protected:
    // Expectations here are the non-fatal kind because the fatal ones return from the function,
    // which a constructor does not allow. The picture needs 2 x 2 pixels x 4 channels = 16 bytes.
    MaterialTable() {
        Log::setEcho(false);
        Log::clear();
        std::filesystem::create_directories(content.path() / "textures");
        CapturedFrame picture;
        picture.width = picture.height = 2;
        picture.rgba.assign(16, 200);
        std::string error;
        EXPECT_TRUE(writePng(picture, content.path() / "textures" / "stone.png", error)) << error;
        registerRenderComponents(types, assets);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything reads it.
    void writeTable(const std::string& text) { std::ofstream(content.path() / "materials.json") << text; }
    std::shared_ptr<const Material> get(const std::string& name) { return assets.get<Material>(name).value(); }

    TempFolder content{"aegis-materials"};
    TypeRegistry types;
    // Declared after the folder because members are initialised in order and this one needs the
    // folder's path.
    AssetRegistry assets{content.path()};
};

// The tint is given as three numbers and must come back with an alpha of 1.
TEST_F(MaterialTable, ReadsTextureTilingTintAndFlags) {
    writeTable(R"({ "materials": { "wall": { "texture": "stone", "textureScale": 0.25, "tint": [1, 0.5, 0.25],
                                             "fitToFace": true, "groundShade": false } } })");
    const auto wall = get("wall");
    ASSERT_NE(wall, nullptr);
    ASSERT_NE(wall->texture, nullptr);
    EXPECT_EQ(wall->texture->size(), glm::ivec2(2, 2));
    EXPECT_FLOAT_EQ(wall->textureScale, 0.25f);
    EXPECT_EQ(wall->tint, glm::vec4(1, 0.5f, 0.25f, 1));
    EXPECT_TRUE(wall->fitToFace);
    EXPECT_FALSE(wall->groundShade);
    // Compares pointers, not contents: a second request has to return the same object.
    EXPECT_EQ(get("wall"), wall);  // loaded once, shared after
}

// Whatever is wrong, the level still loads: the surface is drawn plain and the log says why.
TEST_F(MaterialTable, BadNamesAndEntriesFallBackToPlainAndAreLogged) {
    // One row holds the table text, the name to ask for and words the log must contain; a null
    // table means no file at all.
    struct Case {
        const char* table;
        const char* name;
        const char* logged;
    };
    const Case cases[] = {
        {R"({ "materials": { "wall": { "texture": "stone" } } })", "wal", "no such material"},
        {R"({ "materials": { "wall": { "textureScale": -2 } } })", "wall", "textureScale"},
        {R"({ "materials": { "wall": { "tint": [1, "red"] } } })", "wall", "tint"},
        {R"({ "materials": { "wall": { "texture": 7 } } })", "wall", "texture"},
        {R"({ "materials": [] })", "wall", "no \"materials\" object"},
        {R"({ "materials": { "wall": )", "wall", "cannot be read"},
        {nullptr, "wall", "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table ? c.table : "no table");
        // Without this the row with no table would read the file left by the row before it.
        std::filesystem::remove(content.path() / "materials.json");
        if (c.table) writeTable(c.table);
        // Several rows expect the same words, so a message from an earlier row could otherwise
        // satisfy a later one.
        Log::clear();
        // A new registry for every row, because one that had already loaded "wall" would hand back
        // the earlier result.
        AssetRegistry fresh{content.path()};
        registerRenderComponents(types, fresh);
        const auto loaded = fresh.get<Material>(c.name);
        ASSERT_TRUE(loaded) << loaded.error();
        const auto& material = *loaded;
        // These are the plain defaults. In the first row "wall" does have a texture, so a null
        // here also shows that "wal" was not matched to it.
        EXPECT_EQ(material->texture, nullptr);
        EXPECT_FLOAT_EQ(material->textureScale, 1.0f);
        EXPECT_EQ(material->tint, glm::vec4(1.0f));
        EXPECT_EQ(material->assetName(), c.name);
        EXPECT_TRUE(Log::contains(c.logged)) << (Log::lines().empty() ? "" : Log::lines().back());
    }
}

TEST_F(MaterialTable, AMissingTextureKeepsTheRestOfTheMaterial) {
    writeTable(R"({ "materials": { "wall": { "texture": "no_such_stone", "textureScale": 0.5 } } })");
    const auto wall = get("wall");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->texture, nullptr);
    EXPECT_FLOAT_EQ(wall->textureScale, 0.5f);
    EXPECT_TRUE(Log::contains("no_such_stone"));
}

// A misspelt name is not a read error: the field still receives a material, only one without a
// texture, and the log is where the mistake shows.
TEST_F(MaterialTable, ARendererNamingAnUnknownMaterialStillReadsAndDrawsPlain) {
    writeTable(R"({ "materials": { "wall": { "texture": "stone", "textureScale": 0.25 } } })");
    Engine engine;
    GameObject& object = engine.world().createObject("Wall");
    auto& mesh = object.addComponent<MeshRenderer>();
    const ComponentTypeInfo* type = types.find("MeshRenderer");
    ASSERT_NE(type, nullptr);
    FieldReader reader(&assets, [](std::string_view) { return nullptr; });
    EXPECT_EQ(reader.read(mesh, *type, *type->field("material"), Json("brik")).error(), "");
    EXPECT_EQ(reader.finish().error(), "");
    ASSERT_NE(mesh.material, nullptr);
    EXPECT_EQ(mesh.drawnTexture(), nullptr);
    EXPECT_TRUE(Log::contains("brik"));
}

// Starts with no material, where the renderer's own colour and scale apply, then adds one. The
// material's scale replaces the renderer's, 0.25 instead of 3, while its tint multiplies the
// colour.
TEST_F(MaterialTable, TheRendererTakesTheMaterialsTextureTilingAndTintUnlessItNamesItsOwnTexture) {
    writeTable(
        R"({ "materials": { "wall": { "texture": "stone", "textureScale": 0.25, "tint": [0.5, 0.5, 0.5, 1] } } })");
    MeshRenderer mesh;
    mesh.color = {1, 0.8f, 0.6f, 1};
    mesh.textureScale = 3.0f;
    EXPECT_EQ(mesh.drawnColor(), mesh.color);
    EXPECT_FLOAT_EQ(mesh.drawnTextureScale(), 3.0f);
    EXPECT_FALSE(mesh.groundShaded());
    mesh.material = get("wall");
    EXPECT_EQ(mesh.drawnTexture(), mesh.material->texture);
    EXPECT_FLOAT_EQ(mesh.drawnTextureScale(), 0.25f);
    // 1, 0.8 and 0.6 times 0.5 give 0.5, 0.4 and 0.3. Halving a float is exact, so plain equality
    // is enough.
    EXPECT_EQ(mesh.drawnColor(), glm::vec4(0.5f, 0.4f, 0.3f, 1));
    // The table does not mention groundShade, so this is the material's default, whereas a
    // renderer with no material is not shaded.
    EXPECT_TRUE(mesh.groundShaded());
    // Set while the material is still attached, to show that the renderer's own texture takes
    // precedence.
    auto own = std::make_shared<Texture>("own", glm::ivec2(1, 1), std::vector<std::uint8_t>{1, 2, 3, 4});
    mesh.texture = own;
    EXPECT_EQ(mesh.drawnTexture(), own);
}

}  // namespace
}  // namespace aegis::testing
