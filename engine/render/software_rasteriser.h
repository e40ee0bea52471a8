#pragma once
// Whether the GL driver draws on the CPU (Mesa's llvmpipe or softpipe, SwiftShader...). There every
// fragment's work is paid in CPU time, so the renderer takes cheaper paths: one shadow tap, a smaller
// shadow map. Read from the driver's renderer string; GL-free so it is tested headless.
#include <string_view>

namespace aegis {

bool isSoftwareRasteriser(std::string_view rendererName);

// The shadow map drawn for a light that asks for `askedSize` texels: half of it on a software
// rasteriser (not below 256), as asked elsewhere.
int shadowMapSizeFor(int askedSize, bool softwareRasteriser);

}  // namespace aegis
