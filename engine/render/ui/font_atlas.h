#pragma once
// The game's fonts rasterised once into one single-channel atlas: the Latin characters (U+0020..U+007E
// and U+00A0..U+00FF) of each font at a ladder of pixel sizes, so text of any size is drawn from
// the nearest size at or above it and stays sharp. The atlas also holds a white block that solid
// colour quads sample, so they batch with text. Metrics are in em: multiply by the font size.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/ui/ui_mesh.h"

namespace aegis {

// One character's picture at one pixel size: its box from the pen on the baseline (em, y up) and
// where it lies in the atlas.
struct GlyphImage {
    glm::vec2 offsetMin{0.0f};
    glm::vec2 offsetMax{0.0f};
    UvRect uv;
};

class FontFace {
public:
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // below the baseline, so negative
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }

    // Characters the atlas lacks are drawn and measured as '?'.
    float advance(char32_t c) const;
    float kerning(char32_t left, char32_t right) const;
    // The picture at the first packed size at or above `pixelSize` (the largest beyond it); null for
    // characters with nothing to draw, such as the space.
    const GlyphImage* image(char32_t c, float pixelSize) const;

private:
    friend class FontAtlas;
    struct Glyph {
        float advance = 0.0f;
        std::vector<std::optional<GlyphImage>> images;  // one for each packed size
    };
    const Glyph& glyph(char32_t c) const;

    std::string name_;
    float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
    std::vector<Glyph> glyphs_;                         // by Latin index (see font_atlas.cpp)
    std::unordered_map<std::uint32_t, float> kerning_;  // left << 16 | right, pairs that are not 0
};

struct FontFile {
    std::string name;                 // what Text::font names it by
    std::vector<unsigned char> data;  // the TrueType file
};

class FontAtlas {
public:
    static constexpr float packedSizes[] = {12, 16, 20, 24, 32, 40, 48, 64};

    // Null with `error` when a file is not a font or the glyphs do not fit the largest atlas.
    static std::optional<FontAtlas> build(std::vector<FontFile> files, std::string& error);
    // Reads "<folder>/<name>.ttf" for each name, then builds.
    static std::optional<FontAtlas> load(const std::filesystem::path& folder, std::span<const std::string> names,
                                         std::string& error);

    // The face of that name, or the first face for a name the atlas does not know.
    const FontFace& face(std::string_view name) const;

    glm::ivec2 size() const { return size_; }
    const std::vector<std::uint8_t>& coverage() const { return coverage_; }  // rows from the top
    // Hands the coverage over (to be uploaded) and keeps none: the glyphs' metrics are all that is
    // needed afterwards, and the picture is megabytes.
    std::vector<std::uint8_t> takeCoverage() { return std::move(coverage_); }
    // A texture coordinate inside the white block.
    UvRect whiteUv() const { return {whiteUv_, whiteUv_}; }

private:
    FontAtlas() = default;

    std::vector<FontFace> faces_;
    glm::ivec2 size_{0};
    std::vector<std::uint8_t> coverage_;
    glm::vec2 whiteUv_{0.0f};
};

}  // namespace aegis
