#pragma once
// A picture for the user interface, as the layout needs it: its name and its size in pixels. Sprites
// are read from "<contentRoot>/ui/<name>.png" (only the header: the renderer loads the pixels), or
// made in code and put into the asset registry under a name.
#include <filesystem>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/data/asset_registry.h"

namespace aegis {

class Sprite : public Asset {
public:
    Sprite(std::string name, glm::ivec2 size) : size_(size) { setAssetName(std::move(name)); }

    const std::string& name() const { return assetName(); }
    glm::ivec2 size() const { return size_; }

private:
    glm::ivec2 size_;
};

// The sprite `name` of the content folder; null with `error` naming the file and the fault.
std::shared_ptr<Sprite> loadSprite(const std::filesystem::path& contentRoot, const std::string& name, std::string& error);

}  // namespace aegis
