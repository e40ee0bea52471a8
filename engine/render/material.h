#pragma once
// A surface a level names once and uses on many objects: concrete, brick, a crate's planks. Read
// from the table "<contentRoot>/materials.json":
//   { "materials": { "brick": { "texture": "brick", "textureScale": 0.5, "tint": [1, 0.9, 0.85, 1],
//                               "fitToFace": false, "groundShade": true }, ... } }
// A MeshRenderer that names a material takes its texture (unless it names its own), its tiling and
// its tint (multiplying the object's colour). An unknown name, or a table that cannot be read, is
// logged and drawn as a plain untextured surface: a typo in a level never stops it loading.
#include <filesystem>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/data/asset_registry.h"
#include "engine/render/texture.h"

namespace aegis {

class Material : public Asset {
public:
    std::shared_ptr<const Texture> texture;
    float textureScale = 1.0f;  // repeats per metre, or per face when fitToFace
    glm::vec4 tint{1.0f};
    // The texture once across each face of a box, whatever its size (a crate's frame and planks).
    bool fitToFace = false;
    // Vertical faces darken toward the object's base, where it meets the ground.
    bool groundShade = true;
};

// The material `name` of the table, its texture loaded through `assets`; a plain material (logged)
// when the table has no such entry or the entry is bad.
std::shared_ptr<Material> loadMaterial(AssetRegistry& assets, const std::string& name);

}  // namespace aegis
