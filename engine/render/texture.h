#pragma once
// A picture to paint meshes with, kept in memory as RGBA8 rows from the top. Textures are read from
// "<contentRoot>/textures/<name>.png", or made in code and put into the asset registry under a name.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/asset_registry.h"

namespace aegis {

class Texture : public Asset {
public:
    // Pixels that do not fill width * height * 4 bytes are replaced by one white pixel.
    Texture(std::string name, glm::ivec2 size, std::vector<std::uint8_t> rgba);

    glm::ivec2 size() const { return size_; }
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }

private:
    glm::ivec2 size_;
    std::vector<std::uint8_t> rgba_;
};

// The texture `name` of the content folder, or an error naming the file and the fault.
Result<std::shared_ptr<Texture>> loadTexture(const std::filesystem::path& contentRoot, const std::string& name);

}  // namespace aegis
