/*
 * Pins down which driver names count as software rendering and how that answer changes the shadow
 * map's size.
 */
#include "engine/render/software_rasteriser.h"

#include <gtest/gtest.h>

namespace aegis {
namespace {

TEST(SoftwareRasteriser, IsToldByTheDriversNameAndHalvesTheShadowMap) {
    const struct {
        const char* name;
        bool software;
    } drivers[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
                   {"softpipe", true},
                   {"Mesa X11 Software Rasterizer", true},
                   {"Google SwiftShader", true},
                   {"AMD Radeon RX 6600 (radeonsi, navi23)", false},
                   {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
                   {"", false}};
    // Every row shares this line, so the name is printed to tell which one failed.
    for (const auto& d : drivers) EXPECT_EQ(isSoftwareRasteriser(d.name), d.software) << d.name;
    EXPECT_EQ(shadowMapSizeFor(1024, false), 1024);
    EXPECT_EQ(shadowMapSizeFor(1024, true), 512);
    // Halving has a floor: 256 stays 256 instead of dropping to 128.
    EXPECT_EQ(shadowMapSizeFor(256, true), 256);
}

}  // namespace
}  // namespace aegis
