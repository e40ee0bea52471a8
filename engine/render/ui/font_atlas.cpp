/*
 * Turns TrueType files into one coverage picture plus the metrics needed to place and kern text.
 * Loading reads the files; building parses them, tries atlas sizes from small to large with a dry
 * run that only places glyph boxes, and draws only into a size that passed. Drawing is spread over
 * a few threads that take jobs from a shared counter. The packer's results are then converted from
 * pixels and font units to em, in the same character order that a face's lookups use later.
 */
#include "engine/render/ui/font_atlas.h"

#include <algorithm>
#include <atomic>
#include <thread>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_truetype.h>

#include "engine/core/file_read.h"
#pragma GCC diagnostic pop

namespace aegis {
namespace {

struct LatinRange {
    char32_t first;
    int count;
};
// Index order follows this table: 'A' (0x41) is 33 and U+00E9 is 95 + 73 = 168, while 0x7F to 0x9F
// belong to neither range.
constexpr LatinRange latinRanges[] = {{0x20, 95}, {0xA0, 96}};
// Has to stay the sum of the counts above, because it is the stride from one size's block of
// characters to the next.
constexpr int latinCount = 95 + 96;
constexpr char32_t fallbackCharacter = '?';

// The place of a character among the packed ones, or -1.
int latinIndex(char32_t c) {
    int base = 0;
    for (const LatinRange& range : latinRanges) {
        if (c >= range.first && c < range.first + static_cast<char32_t>(range.count))
            return base + static_cast<int>(c - range.first);
        base += range.count;
    }
    return -1;
}

char32_t latinCharacter(int index) {
    for (const LatinRange& range : latinRanges) {
        if (index < range.count) return range.first + static_cast<char32_t>(index);
        index -= range.count;
    }
    return fallbackCharacter;
}

// 'A' followed by 'V' gives 0x00410056; 'V' followed by 'A' is another key.
std::uint32_t pairKey(char32_t left, char32_t right) {
    return static_cast<std::uint32_t>(left) << 16 | static_cast<std::uint32_t>(right);
}

constexpr int sizeCount = static_cast<int>(std::size(FontAtlas::packedSizes));
// Rows below the packed glyphs kept white for solid colour quads; tall enough that linear
// filtering at its middle never reaches a glyph.
constexpr int whiteRows = 4;
// Empty pixels around each glyph, so scaled glyphs filter without their neighbours bleeding in.
constexpr int glyphPadding = 2;

using PackedChars = std::vector<stbtt_packedchar>;  // per font: sizeCount blocks of latinCount

// The ranges of every packed size of one face, their packing written into `chars`.
std::vector<stbtt_pack_range> rangesInto(PackedChars& chars) {
    // The order is size first, then Latin range, so size s starts at range s * 2 and at character
    // s * 191; packAll and build index by the same strides. Each range points into `chars`, which
    // must not be resized while the ranges are in use.
    std::vector<stbtt_pack_range> ranges;
    for (int s = 0; s < sizeCount; ++s) {
        int base = 0;
        for (const LatinRange& range : latinRanges) {
            stbtt_pack_range r{};
            // STBTT_POINT_SIZE makes the size mean pixels per em rather than ascent to descent,
            // which is what lets build divide by packedSizes to get em.
            r.font_size = STBTT_POINT_SIZE(FontAtlas::packedSizes[s]);
            r.first_unicode_codepoint_in_range = static_cast<int>(range.first);
            r.num_chars = range.count;
            r.chardata_for_range = &chars[static_cast<std::size_t>(s * latinCount + base)];
            ranges.push_back(r);
            base += range.count;
        }
    }
    return ranges;
}

// Whether every face at every size fits an atlas of `size`, found by placing the glyphs' boxes
// without drawing any (drawing is most of the work, and a try that does not fit is wasted).
bool fitsIn(const std::vector<stbtt_fontinfo>& infos, glm::ivec2 size) {
    stbtt_pack_context context;
    // Padding, reserved rows and the skip setting are the same as in packAll, or the answer would
    // hold for another packing. The picture may be null since nothing is drawn.
    if (!stbtt_PackBegin(&context, nullptr, size.x, size.y - whiteRows, size.x, glyphPadding, nullptr)) return false;
    stbtt_PackSetSkipMissingCodepoints(&context, 1);
    bool fits = true;
    PackedChars chars(static_cast<std::size_t>(sizeCount * latinCount));
    std::vector<stbrp_rect> rects(chars.size());
    for (std::size_t f = 0; f < infos.size() && fits; ++f) {
        std::vector<stbtt_pack_range> ranges = rangesInto(chars);
        const int placed = stbtt_PackFontRangesGatherRects(&context, &infos[f], ranges.data(),
                                                           static_cast<int>(ranges.size()), rects.data());
        stbtt_PackFontRangesPackRects(&context, rects.data(), placed);
        fits =
            std::all_of(rects.begin(), rects.begin() + placed, [](const stbrp_rect& r) { return r.was_packed != 0; });
    }
    stbtt_PackEnd(&context);
    return fits;
}

// Packs every face at every size into `coverage`; false when they do not fit. The places are found
// first, face after face as before; then the glyphs, most of the work, are drawn by a few threads,
// one face at one size at a time (the largest first), each into its own places of the picture.
bool packAll(const std::vector<stbtt_fontinfo>& infos, glm::ivec2 size, std::vector<std::uint8_t>& coverage,
             std::vector<PackedChars>& packed) {
    coverage.assign(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y), 0);
    stbtt_pack_context context;
    if (!stbtt_PackBegin(&context, coverage.data(), size.x, size.y - whiteRows, size.x, glyphPadding, nullptr))
        return false;
    stbtt_PackSetSkipMissingCodepoints(&context, 1);
    bool fits = true;
    packed.assign(infos.size(), PackedChars(static_cast<std::size_t>(sizeCount * latinCount)));
    std::vector<std::vector<stbtt_pack_range>> ranges(infos.size());
    std::vector<std::vector<stbrp_rect>> rects(infos.size());
    for (std::size_t f = 0; f < infos.size() && fits; ++f) {
        ranges[f] = rangesInto(packed[f]);
        rects[f].resize(packed[f].size());
        const int placed = stbtt_PackFontRangesGatherRects(&context, &infos[f], ranges[f].data(),
                                                           static_cast<int>(ranges[f].size()), rects[f].data());
        stbtt_PackFontRangesPackRects(&context, rects[f].data(), placed);
        fits = std::all_of(rects[f].begin(), rects[f].begin() + placed,
                           [](const stbrp_rect& r) { return r.was_packed != 0; });
    }
    if (fits) {
        constexpr int rangesPerSize = static_cast<int>(std::size(latinRanges));
        const int jobs = static_cast<int>(infos.size()) * sizeCount;
        std::atomic<int> nextJob{0};
        std::atomic<bool> drawn{true};
        const auto drawJobs = [&] {
            // fetch_add hands each job number to one thread only. With 2 faces there are 16 jobs:
            // 0 and 1 draw both faces at 64 pixels, 14 and 15 draw them at 12.
            for (int job; (job = nextJob.fetch_add(1)) < jobs;) {
                const auto f = static_cast<std::size_t>(job % static_cast<int>(infos.size()));
                const int s = sizeCount - 1 - job / static_cast<int>(infos.size());
                // Drawing changes the context's oversampling as it goes: each job has a copy.
                stbtt_pack_context own = context;
                // The copied context still shares the picture by pointer, so jobs keep apart only
                // through their own slices of ranges, rects and packed characters.
                if (!stbtt_PackFontRangesRenderIntoRects(
                        &own, &infos[f], &ranges[f][static_cast<std::size_t>(s * rangesPerSize)], rangesPerSize,
                        &rects[f][static_cast<std::size_t>(s * latinCount)]))
                    drawn = false;
            }
        };
        // hardware_concurrency may return 0 when the count is unknown; the clamp then gives no
        // helpers and the calling thread draws everything. With 8 cores, 3 helpers and the caller
        // draw.
        const int helpers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 0, 3);
        std::vector<std::jthread> threads;
        for (int t = 0; t < helpers; ++t) threads.emplace_back(drawJobs);
        drawJobs();
        // The helpers use locals of this function by reference, so they have to end before the
        // result is read and the context is released.
        threads.clear();  // joined
        fits = drawn;
    }
    stbtt_PackEnd(&context);
    return fits;
}

}  // namespace

const FontFace::Glyph& FontFace::glyph(char32_t c) const {
    const int index = latinIndex(c);
    return glyphs_[static_cast<std::size_t>(index >= 0 ? index : latinIndex(fallbackCharacter))];
}

float FontFace::advance(char32_t c) const { return glyph(c).advance; }

float FontFace::kerning(char32_t left, char32_t right) const {
    const auto it = kerning_.find(pairKey(left, right));
    return it == kerning_.end() ? 0.0f : it->second;
}

const GlyphImage* FontFace::image(char32_t c, float pixelSize) const {
    const auto& images = glyph(c).images;
    // 18 pixels passes 12 and 16 and stops at 20, exactly 16 stays at 16, and 100 stops at the
    // last entry, 64.
    std::size_t s = 0;
    while (s + 1 < images.size() && FontAtlas::packedSizes[s] < pixelSize) ++s;
    return images[s] ? &*images[s] : nullptr;
}

std::optional<FontAtlas> FontAtlas::build(std::vector<FontFile> files, std::string& error) {
    if (files.empty()) {
        error = "no fonts to build an atlas from";
        return std::nullopt;
    }
    // Each stbtt_fontinfo keeps pointing into its file's bytes, so `files` must stay unchanged
    // until the last metric and kerning pair is read.
    std::vector<stbtt_fontinfo> infos(files.size());
    for (std::size_t f = 0; f < files.size(); ++f) {
        const auto& data = files[f].data;
        // The empty test comes first because the offset lookup reads the header bytes. A negative
        // offset means the data is no font; index 0 takes the first font of a collection.
        if (data.empty() || stbtt_GetFontOffsetForIndex(data.data(), 0) < 0 ||
            !stbtt_InitFont(&infos[f], data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
            error = "font '" + files[f].name + "' is not a TrueType font";
            return std::nullopt;
        }
    }

    FontAtlas atlas;
    std::vector<PackedChars> packed;
    const glm::ivec2 candidates[] = {{1024, 1024}, {2048, 1024}, {2048, 2048}, {4096, 2048}, {4096, 4096}};
    bool fits = false;
    // The first size that fits wins, so the smallest candidate is kept. packAll pays for drawing
    // only after the dry run has passed, and if it fails the next size is tried.
    for (const glm::ivec2 size : candidates) {
        if (fitsIn(infos, size) && packAll(infos, size, atlas.coverage_, packed)) {
            atlas.size_ = size;
            fits = true;
            break;
        }
    }
    if (!fits) {
        error = "the fonts do not fit a 4096x4096 atlas";
        return std::nullopt;
    }
    const glm::vec2 texel = 1.0f / glm::vec2(atlas.size_);
    // This has to follow packing, because packAll clears the whole buffer. The packer was given a
    // height 4 rows shorter, so no glyph is overwritten.
    std::fill(atlas.coverage_.end() - static_cast<std::ptrdiff_t>(whiteRows * atlas.size_.x), atlas.coverage_.end(),
              std::uint8_t{255});
    // Two texels in from the left and two up from the bottom: in a 1024x1024 atlas u is 2/1024 and
    // v is 1 - 2/1024, since v grows downwards.
    atlas.whiteUv_ = {0.5f * static_cast<float>(whiteRows) * texel.x,
                      1.0f - 0.5f * static_cast<float>(whiteRows) * texel.y};

    for (std::size_t f = 0; f < files.size(); ++f) {
        const stbtt_fontinfo& info = infos[f];
        // Em per font unit: with 2048 units to the em, an advance of 1024 becomes 0.5.
        const float perUnit = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
        FontFace face;
        face.name_ = files[f].name;
        int ascent = 0, descent = 0, lineGap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
        face.ascent_ = static_cast<float>(ascent) * perUnit;
        face.descent_ = static_cast<float>(descent) * perUnit;
        face.lineGap_ = static_cast<float>(lineGap) * perUnit;
        face.glyphs_.resize(latinCount);
        for (int i = 0; i < latinCount; ++i) {
            const char32_t c = latinCharacter(i);
            FontFace::Glyph& glyph = face.glyphs_[static_cast<std::size_t>(i)];
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&info, static_cast<int>(c), &advance, &bearing);
            glyph.advance = static_cast<float>(advance) * perUnit;
            for (int s = 0; s < sizeCount; ++s) {
                const stbtt_packedchar& p = packed[f][static_cast<std::size_t>(s * latinCount + i)];
                // An empty box still adds an empty entry, so that images[s] keeps matching
                // packedSizes[s].
                if (p.x1 <= p.x0 || p.y1 <= p.y0) {
                    glyph.images.emplace_back();
                    continue;
                }
                const float em = packedSizes[s];
                GlyphImage image;
                // The packer measures y downwards from the baseline, so signs flip and top and
                // bottom swap: at 64 pixels, yoff -48 and yoff2 16 become a maximum of 0.75 and a
                // minimum of -0.25 em.
                image.offsetMin = {p.xoff / em, -p.yoff2 / em};
                image.offsetMax = {p.xoff2 / em, -p.yoff / em};
                image.uv = {glm::vec2(p.x0, p.y0) * texel, glm::vec2(p.x1, p.y1) * texel};
                glyph.images.emplace_back(image);
            }
        }
        // Every pair of characters: their glyphs are looked up once, not once a pair.
        std::vector<int> glyphIndex(latinCount);
        for (int i = 0; i < latinCount; ++i)
            glyphIndex[static_cast<std::size_t>(i)] = stbtt_FindGlyphIndex(&info, static_cast<int>(latinCharacter(i)));
        for (int a = 0; a < latinCount; ++a)
            for (int b = 0; b < latinCount; ++b) {
                const int kern = stbtt_GetGlyphKernAdvance(&info, glyphIndex[static_cast<std::size_t>(a)],
                                                           glyphIndex[static_cast<std::size_t>(b)]);
                // Zero pairs are left out because kerning() reads an absent pair as 0, so the map
                // need not hold all 191 * 191 = 36481 pairs.
                if (kern != 0)
                    face.kerning_[pairKey(latinCharacter(a), latinCharacter(b))] = static_cast<float>(kern) * perUnit;
            }
        atlas.faces_.push_back(std::move(face));
    }
    return atlas;
}

std::optional<FontAtlas> FontAtlas::load(const std::filesystem::path& folder, std::span<const std::string> names,
                                         std::string& error) {
    std::vector<FontFile> files;
    for (const std::string& name : names) {
        const auto path = folder / (name + ".ttf");
        FileReadError readError;
        std::optional<std::string> bytes = readWholeFile(path, readError);
        // The first unreadable file ends the load, so no partial atlas is returned.
        if (!bytes) {
            error = readError.kind == FileReadError::Kind::Missing
                        ? path.string() + ": font '" + name + "' was not found"
                        : readError.message;
            return std::nullopt;
        }
        files.push_back({name, {bytes->begin(), bytes->end()}});
    }
    return build(std::move(files), error);
}

const FontFace& FontAtlas::face(std::string_view name) const {
    for (const FontFace& face : faces_)
        if (face.name_ == name) return face;
    // Faces keep the order of the files, so this is the first font given; build refuses an empty
    // list, so there is one.
    return faces_.front();
}

}  // namespace aegis
