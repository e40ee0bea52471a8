/*
 * Produces sprites from PNG files and accepts pixels painted in code. loadSprite vets the name,
 * reads the file and takes only the dimensions from it, so a loaded sprite has no pixels until
 * setPixels supplies some.
 */
#include "engine/ui/sprite.h"

#include <algorithm>
#include <vector>

// Only the header reader is used, kept private to this file so no other part of the program that
// brings its own copy of the decoder clashes with it.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include "engine/core/file_read.h"

namespace aegis {

void Sprite::setPixels(glm::ivec2 size, std::vector<std::uint8_t> rgba) {
    // The sign test comes first because a negative size would turn huge as size_t. The product is
    // taken in size_t so it is not limited to int; a 2 by 3 picture needs 24 bytes.
    const bool fits = size.x > 0 && size.y > 0 &&
                      rgba.size() == static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4u;
    if (!fits) return;
    size_ = size;
    pixels_ = std::move(rgba);
    ++revision_;
}

Result<std::shared_ptr<Sprite>> loadSprite(const std::filesystem::path& contentRoot, const std::string& name) {
    const std::filesystem::path relative(name);
    // Compares whole path parts, so "a..b" passes and "icons/../x" does not. Absolute names are
    // refused too, as joining one with / would discard contentRoot.
    const bool climbs = std::any_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; });
    if (name.empty() || relative.is_absolute() || climbs)
        return Error{"'" + name + "' is not a sprite name (a path below the ui folder)"};
    // The extension is appended, not replaced: "icon.v2" becomes "icon.v2.png".
    const auto file = contentRoot / "ui" / (name + ".png");
    FileReadError readError;
    const std::optional<std::string> bytes = readWholeFile(file, readError);
    if (!bytes)
        return Error{readError.kind == FileReadError::Kind::Missing
                         ? file.string() + ": sprite '" + name + "' was not found"
                         : readError.message};
    int width = 0, height = 0, channels = 0;
    // With only the PNG reader compiled in, a picture in another format fails here even if its
    // file is named .png.
    if (bytes->empty() || !stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                                 static_cast<int>(bytes->size()), &width, &height, &channels))
        return Error{file.string() + ": not a PNG picture"};
    return std::make_shared<Sprite>(name, glm::ivec2(width, height));
}

}  // namespace aegis
