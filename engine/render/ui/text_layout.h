#pragma once
// Where the characters of a label go in its rectangle: lines broken at '\n' and, when wrapping, at
// spaces so that each line fits the wrap width; each line placed by the alignment, the block of
// lines placed by it vertically. Units are the element's own (canvas units, y up); the font size is
// the em size in those units.
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ui/font_atlas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"

namespace aegis {

struct PlacedGlyph {
    glm::vec2 pen{0.0f};  // the glyph's origin on its line's baseline
    UiRect box;           // the picture's rectangle
    UvRect uv;
};

struct TextStyle {
    float fontSize = 14.0f;
    TextAlignment alignment = TextAlignment::UpperLeft;
    // Screen pixels per unit, to pick the sharpest packed size; the layout itself does not depend on it.
    float pixelsPerUnit = 1.0f;
    // Lines wider than this break at the last space that fits; the space itself is not drawn. A
    // word wider than this on its own overflows its line rather than being cut. Infinite: no wrap.
    float wrapWidth = std::numeric_limits<float>::infinity();
};

// UTF-8 to characters; a malformed byte becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);
// How far the pen moves over one line (no '\n' in it), kerning included.
float lineWidth(std::u32string_view line, const FontFace& face, float fontSize);
// The lines the text is drawn in: split at '\n', then at spaces to fit `wrapWidth`.
std::vector<std::u32string_view> breakLines(std::u32string_view text, const FontFace& face, float fontSize,
                                            float wrapWidth);
// The characters that draw something, in reading order.
std::vector<PlacedGlyph> layoutText(std::string_view text, const FontFace& face, const TextStyle& style,
                                    const UiRect& rect);

}  // namespace aegis
