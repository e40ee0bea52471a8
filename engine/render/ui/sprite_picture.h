#pragma once
// The pixels of a sprite, read from "<contentRoot>/ui/<name>.png" when the renderer first draws it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace aegis {

struct RgbaPicture {
    glm::ivec2 size{0};
    std::vector<std::uint8_t> rgba;  // rows from the top
};

// None with `error` naming the file and the fault.
std::optional<RgbaPicture> readSpritePicture(const std::filesystem::path& contentRoot, const std::string& name,
                                             std::string& error);

}  // namespace aegis
