#pragma once
// A picture for the user interface, as the layout needs it: its name and its size in pixels. Sprites
// are read from "<contentRoot>/ui/<name>.png" (only the header: the renderer loads the pixels), or
// made in code and put into the asset registry under a name.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/asset_registry.h"

namespace aegis {

class Sprite : public Asset {
public:
    Sprite(std::string name, glm::ivec2 size) : size_(size) { setAssetName(std::move(name)); }

    const std::string& name() const { return assetName(); }
    glm::ivec2 size() const { return size_; }

    // A sprite painted in code (a frozen frame) carries its own RGBA8 pixels, rows from the top, and
    // is drawn from them rather than from a file. Each change raises the revision, so the renderer
    // uploads the new picture. Pixels that do not fill size.x * size.y * 4 bytes are ignored.
    void setPixels(glm::ivec2 size, std::vector<std::uint8_t> rgba);
    bool hasPixels() const { return !pixels_.empty(); }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    int revision() const { return revision_; }

private:
    glm::ivec2 size_;
    std::vector<std::uint8_t> pixels_;
    int revision_ = 0;
};

// The sprite `name` of the content folder, or an error naming the file and the fault.
Result<std::shared_ptr<Sprite>> loadSprite(const std::filesystem::path& contentRoot, const std::string& name);

}  // namespace aegis
