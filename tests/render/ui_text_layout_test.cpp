// Laying out labels with the shipped font: pen advances as the font file gives them, lines placed
// by the alignment, breaks at '\n' and at spaces to fit the wrap width, and glyph pictures taken sharp enough for their size.
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/ui/font_atlas.h"
#include "engine/render/ui/text_layout.h"

// The font is measured here on its own, so the layout is checked against the file and not itself.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace aegis {
namespace {

// Checks where glyphs land, how lines break and which pictures are used, measuring the font file
// separately so that expected pens do not come from the layout under test. File metrics are in em
// and are multiplied by the text size to give units. Where a test needs line height or descent it
// asks the atlas face itself. Most cases go through layout() or brokenLines(), which fix the
// regular face and leave the text, alignment and width to vary. The y axis points up, so a lower
// line has a smaller pen y.
const std::filesystem::path fontFolder = std::filesystem::path(AEGIS_SOURCE_DIR) / "content/fonts";

// Loads both faces on the first call and keeps them, so the references regular() returns stay good
// for the rest of the run. A failed load throws before the static is set, and the next call tries
// again.
const FontAtlas& shippedFonts() {
    static const FontAtlas atlas = [] {
        std::string error;
        const std::string names[] = {"DejaVuSans", "DejaVuSans-Bold"};
        auto built = FontAtlas::load(fontFolder, names, error);
        if (!built) throw std::runtime_error(error);
        return std::move(*built);
    }();
    return atlas;
}

// The regular face straight from its file, in em.
class FontFileMetrics {
public:
    FontFileMetrics() {
        std::ifstream in(fontFolder / "DejaVuSans.ttf", std::ios::binary);
        data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // Emptiness is tested first, so the font parser is never handed a missing buffer. It keeps
        // a pointer to these bytes and does not copy them.
        if (data_.empty() || !stbtt_InitFont(&info_, data_.data(), 0))
            throw std::runtime_error("DejaVuSans.ttf unreadable");
        // Font units times this factor give em: in a face of 2048 units to the em, an advance of
        // 1024 becomes 0.5, and 15 units at size 30.
        perUnit_ = stbtt_ScaleForMappingEmToPixels(&info_, 1.0f);
    }
    float advance(int c) const {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info_, c, &advance, &bearing);
        return static_cast<float>(advance) * perUnit_;
    }
    // The order of the pair matters. The result is added to the first character's advance and is
    // negative where the two move closer together.
    float kerning(int a, int b) const {
        return static_cast<float>(stbtt_GetCodepointKernAdvance(&info_, a, b)) * perUnit_;
    }
    float ascent() const {
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&info_, &ascent, &descent, &gap);
        return static_cast<float>(ascent) * perUnit_;
    }

private:
    // info_ points into this buffer, so it must not be resized or replaced after the constructor,
    // and copying the object would leave the copy's info_ pointing at the original's bytes.
    std::vector<unsigned char> data_;
    stbtt_fontinfo info_{};
    float perUnit_ = 0.0f;
};

const FontFace& regular() { return shippedFonts().face("DejaVuSans"); }

std::vector<PlacedGlyph> layout(const std::string& text, TextAlignment alignment, UiRect rect = {{0, 0}, {400, 200}},
                                float size = 20.0f) {
    // The 1.0f is the number of screen pixels to a unit. The wrap width is left at its default;
    // the tests about wrapping do not come through here.
    return layoutText(text, regular(), {size, alignment, 1.0f}, rect);
}

TEST(UiTextLayout, PensAdvanceByTheFontsAdvancesAndKerning) {
    const FontFileMetrics file;
    const float size = 30.0f;
    const auto glyphs = layout("AVa", TextAlignment::UpperLeft, {{10, 0}, {400, 200}}, size);
    ASSERT_EQ(glyphs.size(), 3u);
    // The first pen stands exactly on the rectangle's left edge; the glyph's own bearing moves its
    // box, not its pen.
    EXPECT_NEAR(glyphs[0].pen.x, 10.0f, 1e-4f);
    EXPECT_NEAR(glyphs[1].pen.x - glyphs[0].pen.x, (file.advance('A') + file.kerning('A', 'V')) * size, 1e-3f);
    EXPECT_NEAR(glyphs[2].pen.x - glyphs[1].pen.x, (file.advance('V') + file.kerning('V', 'a')) * size, 1e-3f);
    // Keeps the test meaningful: with zero kerning, the checks above would pass even if the layout
    // ignored it.
    EXPECT_NE(file.kerning('A', 'V'), 0.0f) << "the pair chosen to show kerning has none in this font";

    // A space draws nothing but moves the pen.
    const auto spaced = layout("A a", TextAlignment::UpperLeft, {{10, 0}, {400, 200}}, size);
    ASSERT_EQ(spaced.size(), 2u);
    // Kerning is counted on both sides of the space, since the layout treats it as a character
    // like the others and only leaves out its picture.
    EXPECT_NEAR(spaced[1].pen.x - spaced[0].pen.x,
                (file.advance('A') + file.kerning('A', ' ') + file.advance(' ') + file.kerning(' ', 'a')) * size,
                1e-3f);

    // The glyph's picture sits on the baseline: 'x' stands on it, 'g' hangs below it.
    const auto xg = layout("xg", TextAlignment::UpperLeft, {{0, 0}, {400, 200}}, size);
    ASSERT_EQ(xg.size(), 2u);
    // At size 30 the tolerance is 3 units, which leaves room for overshoot and for a margin around
    // the picture. The 'g' must reach lower than that same margin.
    EXPECT_NEAR(xg[0].box.min.y, xg[0].pen.y, 0.1f * size);
    EXPECT_LT(xg[1].box.min.y, xg[1].pen.y - 0.1f * size);
    EXPECT_GT(xg[0].box.max.y, xg[0].pen.y + 0.4f * size);
}

TEST(UiTextLayout, AlignmentPlacesEachLineAndTheBlockInTheRectangle) {
    const FontFileMetrics file;
    const UiRect rect{{100, 50}, {500, 250}};
    const float size = 20.0f;
    const std::string text = "Store\nOK";
    const float storeWidth = lineWidth(decodeUtf8("Store"), regular(), size);
    const float okWidth = lineWidth(decodeUtf8("OK"), regular(), size);
    // Checks lineWidth() against the file once, with no kerning after the last letter, so that the
    // tests may then use it for other words.
    const float okEnd = (file.advance('O') + file.kerning('O', 'K') + file.advance('K')) * size;
    EXPECT_NEAR(okWidth, okEnd, 1e-3f);

    const auto upperLeft = layout(text, TextAlignment::UpperLeft, rect, size);
    ASSERT_EQ(upperLeft.size(), 7u);
    EXPECT_NEAR(upperLeft[0].pen.x, rect.min.x, 1e-4f);
    // The top of the rectangle is the ascent line, so the first baseline lies one ascent below it.
    EXPECT_NEAR(upperLeft[0].pen.y, rect.max.y - file.ascent() * size, 1e-3f);
    // 'Store' takes glyphs 0 to 4 and the newline makes none, so glyph 5 is the 'O' of the second
    // line.
    EXPECT_NEAR(upperLeft[5].pen.x, rect.min.x, 1e-4f) << "the second line starts at the left again";
    EXPECT_NEAR(upperLeft[0].pen.y - upperLeft[5].pen.y, regular().lineHeight() * size, 1e-3f);

    const auto right = layout(text, TextAlignment::LowerRight, rect, size);
    ASSERT_EQ(right.size(), 7u);
    EXPECT_NEAR(right[0].pen.x, rect.max.x - storeWidth, 1e-3f);
    EXPECT_NEAR(right[5].pen.x, rect.max.x - okWidth, 1e-3f);
    // The descent is negative, as it is measured upwards from the baseline, so adding it goes down
    // to the bottom of the line.
    EXPECT_NEAR(right[5].pen.y + regular().descent() * size, rect.min.y, 1e-3f)
        << "the last line's descent on the bottom";

    const auto centred = layout(text, TextAlignment::MiddleCenter, rect, size);
    ASSERT_EQ(centred.size(), 7u);
    EXPECT_NEAR(centred[5].pen.x + okWidth * 0.5f, rect.center().x, 1e-3f);
    const float blockTop = centred[0].pen.y + regular().ascent() * size;
    const float blockBottom = centred[5].pen.y + regular().descent() * size;
    // The block runs from the first line's ascent to the last line's descent, and its middle, not
    // that of the baselines, is centred.
    EXPECT_NEAR((blockTop + blockBottom) * 0.5f, rect.center().y, 1e-3f);
}

TEST(UiTextLayout, LineBreaksAndCharactersBeyondAscii) {
    // An empty line still takes its height.
    const auto gap = layout("A\n\nB", TextAlignment::UpperLeft);
    ASSERT_EQ(gap.size(), 2u);
    // Two line steps, not one, at the default size of 20.
    EXPECT_NEAR(gap[0].pen.y - gap[1].pen.y, 2.0f * regular().lineHeight() * 20.0f, 1e-3f);

    EXPECT_EQ(decodeUtf8("é€"), std::u32string(U"\u00E9\u20AC"));
    // 0xFF can never occur in UTF-8. It becomes one replacement character and decoding goes on
    // with the next byte, so the 'b' is kept. The literal is split because 'b' is a hex digit and
    // would otherwise be read as part of the escape.
    EXPECT_EQ(decodeUtf8("a\xFF"
                         "b"),
              std::u32string(U"a\uFFFDb"));
    // 0xC3 announces a second byte that never comes.
    EXPECT_EQ(decodeUtf8("\xC3"), std::u32string(U"\uFFFD")) << "a sequence cut short";

    // Accented Latin letters have pictures of their own; what the atlas lacks is drawn as '?'.
    const auto accented = layout("é", TextAlignment::UpperLeft);
    const auto plain = layout("e", TextAlignment::UpperLeft);
    const auto missing = layout("€", TextAlignment::UpperLeft);
    const auto question = layout("?", TextAlignment::UpperLeft);
    ASSERT_EQ(accented.size(), 1u);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_GT(accented[0].box.max.y, plain[0].box.max.y) << "the accent rises above the letter";
    // Equal texture coordinates mean that the very same picture is used.
    EXPECT_EQ(missing[0].uv.min, question[0].uv.min);
}

// The width of the text, in units at size 20, so the cases read in the words they fit.
float widthOf(const std::string& text) { return lineWidth(decodeUtf8(text), regular(), 20.0f); }

std::vector<std::string> brokenLines(const std::string& text, float wrapWidth) {
    // breakLines() returns views into this string, so it needs a name and must outlive the loop.
    const std::u32string characters = decodeUtf8(text);
    std::vector<std::string> out;
    for (const std::u32string_view line : breakLines(characters, regular(), 20.0f, wrapWidth)) {
        std::string ascii;
        // Narrowing to char is exact only for ASCII, which is all these cases use.
        for (const char32_t c : line) ascii.push_back(static_cast<char>(c));
        out.push_back(ascii);
    }
    return out;
}

TEST(UiTextLayout, WrappingBreaksAtTheLastSpaceThatFits) {
    const float none = std::numeric_limits<float>::infinity();
    // Limits are given as widths of text, so the cases hold whatever the font's numbers are. With
    // room for 'Hold the li', 'Hold the' fits and 'Hold the line' does not, so the break falls at
    // the second space. The first case allows exactly the line's own width, so an exact fit must
    // not wrap.
    const struct {
        const char* what;
        std::string text;
        float wrapWidth;
        std::vector<std::string> lines;
    } cases[] = {
        {"fits on one line", "Hold the line", widthOf("Hold the line"), {"Hold the line"}},
        {"breaks at the last space that fits", "Hold the line now", widthOf("Hold the li"), {"Hold the", "line now"}},
        {"breaks again as often as needed", "Hold the line now", widthOf("line"), {"Hold", "the", "line", "now"}},
        {"runs of spaces at a break are dropped", "Hold   the", widthOf("Hold "), {"Hold", "the"}},
        {"keeps the breaks at newlines", "Hold\nthe line now", widthOf("the line"), {"Hold", "the line", "now"}},
        {"keeps empty lines", "Hold\n\nthe", widthOf("Hold"), {"Hold", "", "the"}},
        {"a word too wide runs past the box", "Extraction zone", widthOf("Extr"), {"Extraction", "zone"}},
        {"a single word is never cut", "Extraction", widthOf("Ex"), {"Extraction"}},
        {"without wrapping a line stays whole", "Hold the line now", none, {"Hold the line now"}},
    };
    for (const auto& c : cases) EXPECT_EQ(brokenLines(c.text, c.wrapWidth), c.lines) << c.what;
}

TEST(UiTextLayout, WrappedLinesAreEachPlacedByTheAlignment) {
    const std::string text = "Hold the line now";  // wraps to "Hold the" / "line now"
    // The rectangle is as wide as the wrap limit, so placing and breaking work from the same
    // width.
    const UiRect rect{{100, 50}, {100 + widthOf("Hold the li"), 250}};
    const float first = widthOf("Hold the");
    const float second = widthOf("line now");
    const float lineStep = regular().lineHeight() * 20.0f;
    const struct {
        TextAlignment alignment;
        float firstStart, secondStart;
    } cases[] = {
        {TextAlignment::UpperLeft, rect.min.x, rect.min.x},
        {TextAlignment::MiddleCenter, rect.center().x - first * 0.5f, rect.center().x - second * 0.5f},
        {TextAlignment::LowerRight, rect.max.x - first, rect.max.x - second},
    };
    for (const auto& c : cases) {
        const auto glyphs = layoutText(text, regular(), {20.0f, c.alignment, 1.0f, rect.size().x}, rect);
        // 17 characters less three spaces: two drawn as gaps and one dropped at the break. 'Hold
        // the' has seven letters, so glyph 7 is the 'l' of 'line'.
        ASSERT_EQ(glyphs.size(), 14u) << "the space at the break is not drawn";
        EXPECT_NEAR(glyphs[0].pen.x, c.firstStart, 1e-3f) << static_cast<int>(c.alignment);
        EXPECT_NEAR(glyphs[7].pen.x, c.secondStart, 1e-3f) << static_cast<int>(c.alignment);
        EXPECT_NEAR(glyphs[0].pen.y - glyphs[7].pen.y, lineStep, 1e-3f) << static_cast<int>(c.alignment);
    }
    // The block of wrapped lines is centred as a whole.
    const auto centred = layoutText(text, regular(), {20.0f, TextAlignment::MiddleCenter, 1.0f, rect.size().x}, rect);
    const float blockTop = centred[0].pen.y + regular().ascent() * 20.0f;
    const float blockBottom = centred[7].pen.y + regular().descent() * 20.0f;
    EXPECT_NEAR((blockTop + blockBottom) * 0.5f, rect.center().y, 1e-3f);
}

TEST(UiTextLayout, GlyphPicturesAreNeverEnlargedBelowTheLargestPackedSize) {
    // Drawn on screen at these pixel sizes, the picture has at least as many atlas pixels as the
    // quad has screen pixels, so text is never magnified (blurred) below the top packed size.
    for (const float pixels : {11.0f, 14.0f, 18.0f, 30.0f, 47.0f, 64.0f}) {
        // Half the size at two pixels to a unit: 11 pixels are asked for as size 5.5, so a choice
        // of picture made from the size alone would be too small.
        const auto glyphs =
            layoutText("H", regular(), {pixels / 2.0f, TextAlignment::UpperLeft, 2.0f}, {{0, 0}, {400, 200}});
        ASSERT_EQ(glyphs.size(), 1u);
        // Texture coordinates are fractions of the atlas, so its height turns them into atlas
        // pixels.
        const float atlasPixels =
            (glyphs[0].uv.max.y - glyphs[0].uv.min.y) * static_cast<float>(shippedFonts().size().y);
        const float screenPixels = (glyphs[0].box.max.y - glyphs[0].box.min.y) * 2.0f;
        EXPECT_GE(atlasPixels, screenPixels - 1.0f) << pixels << " px";
        // Together the bounds let a quad 20 pixels high use between 19 and 34 atlas pixels; the
        // constants allow for rounding at small sizes.
        EXPECT_LE(atlasPixels, screenPixels * 1.6f + 2.0f) << pixels << " px: a needlessly large size is shrunk";
    }
}

TEST(UiTextLayout, FacesAreFoundByNameWithTheRegularFaceForOthers) {
    const FontFace& bold = shippedFonts().face("DejaVuSans-Bold");
    EXPECT_GT(bold.advance('m'), regular().advance('m'));
    // Addresses are compared: an unknown name gives the regular face itself, not a copy.
    EXPECT_EQ(&shippedFonts().face("NoSuchFont"), &regular());

    std::string error;
    // Four bytes are no font, so the build fails, and the error must name the face so that the
    // culprit can be found among several.
    EXPECT_FALSE(FontAtlas::build({{"Broken", {1, 2, 3, 4}}}, error));
    EXPECT_NE(error.find("Broken"), std::string::npos);
    EXPECT_FALSE(FontAtlas::load(fontFolder, std::vector<std::string>{"Missing"}, error));
    EXPECT_NE(error.find("Missing.ttf"), std::string::npos);
}

}  // namespace
}  // namespace aegis
