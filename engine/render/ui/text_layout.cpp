/*
 * Turns UTF-8 text into positioned glyph boxes aligned to a rectangle. The bytes are decoded to
 * code points, split at newlines, wrapped at spaces by measured width, and then walked with a pen
 * that moves by advance and kerning. Lines are views into the decoded string, so that string has
 * to outlive them. Metrics come from the face in em and are scaled by the font size.
 */
#include "engine/render/ui/text_layout.h"

namespace aegis {
namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

// Two newlines in a row give an empty line, and empty text gives one empty line, so the result has
// at least one entry.
std::vector<std::u32string_view> splitLines(std::u32string_view text) {
    std::vector<std::u32string_view> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(U'\n', start)) != std::u32string_view::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

// Appends `line` (no '\n' in it) broken at spaces: each piece ends at the last space that keeps it
// within `wrapWidth`, or at the first space when even the first word is too wide.
void wrapLine(std::u32string_view line, const FontFace& face, float fontSize, float wrapWidth,
              std::vector<std::u32string_view>& lines) {
    // Each pass removes one piece. For "aa bb cc" where only "aa bb" fits, the cut moves from 2 to
    // 5, that piece is stored and "cc" is tried next.
    while (lineWidth(line, face, fontSize) > wrapWidth) {
        std::size_t cut = std::u32string_view::npos;
        const std::size_t firstWord = line.find_first_not_of(U' ');  // leading spaces belong to it
        if (firstWord == std::u32string_view::npos) break;
        for (std::size_t space = line.find(U' ', firstWord); space != std::u32string_view::npos;
             space = line.find(U' ', space + 1)) {
            if (line[space - 1] == U' ') continue;  // a run of spaces breaks at its first
            // The first space is taken unmeasured, so a first word that is too wide still gets a
            // line of its own.
            if (cut != std::u32string_view::npos && lineWidth(line.substr(0, space), face, fontSize) > wrapWidth) break;
            cut = space;
        }
        if (cut == std::u32string_view::npos) break;  // one word: it overflows
        lines.push_back(line.substr(0, cut));
        const std::size_t next = line.find_first_not_of(U' ', cut);
        line = next == std::u32string_view::npos ? std::u32string_view{} : line.substr(next);
        if (line.empty()) return;  // only spaces were left: no empty line for them
    }
    lines.push_back(line);
}

// 0 left, 1 centre, 2 right; 0 upper, 1 middle, 2 lower (the enum runs row by row).
int columnOf(TextAlignment a) { return static_cast<int>(a) % 3; }
int rowOf(TextAlignment a) { return static_cast<int>(a) / 3; }

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80           ? 0
                          : (lead >> 5) == 0x6  ? 1
                          : (lead >> 4) == 0xE  ? 2
                          : (lead >> 3) == 0x1E ? 3
                                                : -1;
        // A bad lead byte or a sequence cut off by the end costs one replacement and one byte, so
        // decoding keeps moving on.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(replacementCharacter);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: C3 A9 has one extra byte, so 0xC3 & 0x1F is 3,
        // and 3 << 6 | 0x29 gives U+00E9.
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = valid && (next & 0xC0) == 0x80;
            c = c << 6 | (next & 0x3F);
        }
        out.push_back(valid ? c : replacementCharacter);
        // A broken sequence skips only its lead byte: C3 41 gives the replacement and then 'A'.
        i += valid ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

float lineWidth(std::u32string_view line, const FontFace& face, float fontSize) {
    float width = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        width += face.advance(line[i]);
        // Only neighbours within the line are kerned. layoutText moves its pen by the same sums,
        // so centring and right alignment match what is placed.
        if (i + 1 < line.size()) width += face.kerning(line[i], line[i + 1]);
    }
    return width * fontSize;
}

std::vector<std::u32string_view> breakLines(std::u32string_view text, const FontFace& face, float fontSize,
                                            float wrapWidth) {
    std::vector<std::u32string_view> lines;
    for (const std::u32string_view line : splitLines(text)) wrapLine(line, face, fontSize, wrapWidth, lines);
    return lines;
}

std::vector<PlacedGlyph> layoutText(std::string_view text, const FontFace& face, const TextStyle& style,
                                    const UiRect& rect) {
    std::vector<PlacedGlyph> glyphs;
    const float size = style.fontSize;
    if (text.empty() || !(size > 0.0f)) return glyphs;
    const std::u32string characters = decodeUtf8(text);
    const auto lines = breakLines(characters, face, size, style.wrapWidth);

    const float lineStep = face.lineHeight() * size;
    // Line gaps count only between lines: with ascent 0.8, descent -0.2, gap 0.1 and size 10,
    // three lines take 10 + 2 * 11 = 32.
    const float blockHeight = (face.ascent() - face.descent()) * size + lineStep * static_cast<float>(lines.size() - 1);
    const int row = rowOf(style.alignment);
    const float top = row == 0   ? rect.max.y
                      : row == 1 ? rect.center().y + blockHeight * 0.5f
                                 : rect.min.y + blockHeight;
    // Used only to pick the packed picture; positions stay in the rectangle's units.
    const float pixelSize = size * style.pixelsPerUnit;

    float baseline = top - face.ascent() * size;
    for (const std::u32string_view line : lines) {
        const float width = lineWidth(line, face, size);
        const int column = columnOf(style.alignment);
        glm::vec2 pen{column == 0   ? rect.min.x
                      : column == 1 ? rect.center().x - width * 0.5f
                                    : rect.max.x - width,
                      baseline};
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (const GlyphImage* image = face.image(line[i], pixelSize))
                glyphs.push_back({pen, {pen + image->offsetMin * size, pen + image->offsetMax * size}, image->uv});
            // The pen moves even for characters without a picture, such as the space.
            pen.x += face.advance(line[i]) * size;
            if (i + 1 < line.size()) pen.x += face.kerning(line[i], line[i + 1]) * size;
        }
        baseline -= lineStep;
    }
    return glyphs;
}

}  // namespace aegis
