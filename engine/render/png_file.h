#pragma once
// Saves a captured frame as a PNG picture (screenshots, the render tests' pictures).
#include <filesystem>
#include <string>

#include "engine/render/renderer.h"

namespace aegis {

// False, with the reason in `error`, for an empty frame or a file that cannot be written.
bool writePng(const CapturedFrame& frame, const std::filesystem::path& file, std::string& error);

}  // namespace aegis
