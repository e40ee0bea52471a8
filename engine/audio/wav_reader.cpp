/*
 * Turns a WAV stream into 16-bit samples in one walk over its chunks. readWav checks the 12-byte
 * RIFF/WAVE header, then loops over 8-byte chunk headers: a format chunk fills the Layout, a data
 * chunk is decoded with that Layout and ends the walk, and other chunks are skipped. The format
 * therefore has to come before the data. A step that fails puts its reason in `error` and the
 * result is empty. The stream must be seekable, because skipping chunks and measuring the data
 * both seek.
 */
#include "engine/audio/wav_reader.h"

#include <array>
#include <cstdint>
#include <vector>

namespace aegis {
namespace {

constexpr std::uint32_t pcmFormatTag = 1;

// Builds the value from the last byte down, so the host's own byte order does not matter: 0x44,
// 0xAC gives 0xAC44, which is 44100. With a `count` above 4 the upper bytes would be shifted out.
std::uint32_t littleEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

// A short read may still have filled part of `out`, so callers go by the result and not by the
// buffer.
bool readBytes(std::istream& in, unsigned char* out, std::size_t count) {
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
    return static_cast<std::size_t>(in.gcount()) == count;
}

struct Layout {
    std::uint32_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t bitsPerSample = 0;
    // 16-bit stereo gives 2 * (16 / 8) = 4. decode divides by this, so it relies on readLayout
    // having refused zero channels and depths below 8 bits.
    std::uint32_t bytesPerFrame() const { return channels * (bitsPerSample / 8); }
};

// The "fmt " chunk's body; false with `error` filled when it is not PCM this reader can decode.
bool readLayout(std::istream& in, std::uint32_t size, Layout& layout, std::string& error) {
    if (size < 16) {
        error = "its format chunk is too short";
        return false;
    }
    std::array<unsigned char, 16> body{};
    if (!readBytes(in, body.data(), body.size())) {
        error = "it ends inside its format chunk";
        return false;
    }
    const auto formatTag = littleEndian(&body[0], 2);
    layout.channels = littleEndian(&body[2], 2);
    layout.sampleRate = littleEndian(&body[4], 4);
    layout.bitsPerSample = littleEndian(&body[14], 2);
    if (formatTag != pcmFormatTag) {
        error = "it is not PCM (format " + std::to_string(formatTag) + "): compressed and float sounds are not read";
        return false;
    }
    if (layout.channels < 1 || layout.channels > 2 || layout.sampleRate == 0) {
        error = "its format has " + std::to_string(layout.channels) + " channel(s) at " +
                std::to_string(layout.sampleRate) + " Hz; mono or stereo is needed";
        return false;
    }
    if (layout.bitsPerSample != 8 && layout.bitsPerSample != 16) {
        error = "it has " + std::to_string(layout.bitsPerSample) + " bits per sample; 8 or 16 are read";
        return false;
    }
    // Skips the rest of the chunk plus the pad byte that follows an odd size: a size of 18 skips 2
    // bytes, 19 skips 4. The size check at the top keeps the subtraction from wrapping.
    in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1u)), std::ios::cur);
    return true;
}

// 8-bit WAV samples are unsigned around 128, 16-bit ones signed little-endian.
std::vector<std::int16_t> decode(const std::vector<unsigned char>& bytes, const Layout& layout) {
    const std::size_t frames = bytes.size() / layout.bytesPerFrame();  // a partial last frame is dropped
    std::vector<std::int16_t> samples(frames * layout.channels);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Bytes 0, 128 and 255 become -32768, 0 and 32512; the 16-bit pair 0xFF, 0xFF becomes -1
        // through the cast.
        if (layout.bitsPerSample == 8)
            samples[i] = static_cast<std::int16_t>((static_cast<int>(bytes[i]) - 128) * 256);
        else
            samples[i] = static_cast<std::int16_t>(littleEndian(&bytes[2 * i], 2));
    }
    return samples;
}

std::optional<PcmSound> readData(std::istream& in, std::uint32_t size, const Layout& layout, std::string& error) {
    // The data must really be there before anything is allocated for it: a cut-off file is a broken file.
    const auto start = in.tellg();
    in.seekg(0, std::ios::end);
    const auto available = in.tellg() - start;
    // tellg gives -1 on a failed stream, so that case is refused here too.
    if (start < 0 || available < static_cast<std::streamoff>(size)) {
        error = "it is cut off inside its sound data";
        return std::nullopt;
    }
    // Measuring left the stream at its end; without this the read below would get nothing.
    in.seekg(start);
    std::vector<unsigned char> bytes(size);
    if (!readBytes(in, bytes.data(), bytes.size())) {
        error = "it is cut off inside its sound data";
        return std::nullopt;
    }
    PcmSound sound;
    sound.channels = static_cast<int>(layout.channels);
    sound.sampleRate = static_cast<int>(layout.sampleRate);
    sound.samples = decode(bytes, layout);
    return sound;
}

}  // namespace

std::optional<PcmSound> readWav(std::istream& in, std::string& error) {
    std::array<unsigned char, 12> riff{};
    if (!readBytes(in, riff.data(), riff.size()) || std::string(riff.begin(), riff.begin() + 4) != "RIFF" ||
        std::string(riff.begin() + 8, riff.end()) != "WAVE") {
        error = "it is not a WAV file";
        return std::nullopt;
    }
    std::optional<Layout> layout;
    for (;;) {
        std::array<unsigned char, 8> header{};
        if (!readBytes(in, header.data(), header.size())) {
            error = layout ? "it has no sound data" : "it has no format chunk";
            return std::nullopt;
        }
        const std::string id(header.begin(), header.begin() + 4);
        const std::uint32_t size = littleEndian(&header[4], 4);
        if (id == "fmt ") {
            // A later format chunk replaces the earlier one, so the data is decoded with the last
            // one before it.
            layout.emplace();
            if (!readLayout(in, size, *layout, error)) return std::nullopt;
        } else if (id == "data") {
            if (!layout) {
                error = "its sound data comes before its format chunk";
                return std::nullopt;
            }
            return readData(in, size, *layout, error);
        } else {
            // The size is widened before the pad byte is added, so 0xFFFFFFFF plus 1 does not wrap
            // to 0.
            in.seekg(static_cast<std::streamoff>(size) + (size & 1u), std::ios::cur);
        }
        if (!in) {
            error = "it is cut off inside its '" + id + "' chunk";
            return std::nullopt;
        }
    }
}

}  // namespace aegis
