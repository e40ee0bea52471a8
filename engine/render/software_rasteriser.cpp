/*
 * Recognises OpenGL drivers that draw on the CPU by their renderer name, and gives them a smaller
 * shadow map.
 */
#include "engine/render/software_rasteriser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace aegis {

bool isSoftwareRasteriser(std::string_view rendererName) {
    std::string lower(rendererName);
    // Both sides of the search must be lower case. The unsigned char matters: std::tolower is
    // undefined for negative values other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<std::string_view, 4> softwareDrivers{"llvmpipe", "softpipe", "software rasterizer",
                                                              "swiftshader"};
    return std::any_of(softwareDrivers.begin(), softwareDrivers.end(),
                       [&lower](std::string_view name) { return lower.find(name) != std::string::npos; });
}

int shadowMapSizeFor(int askedSize, bool softwareRasteriser) {
    if (!softwareRasteriser) return askedSize;
    // Half the side means a quarter of the texels: 2048 becomes 1024, while 400 stops at 256.
    return std::max(256, askedSize / 2);
}

}  // namespace aegis
