#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

namespace aegis {
namespace {

constexpr std::uint16_t pcmFormat = 1;

std::uint32_t littleEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

bool readBytes(std::istream& in, unsigned char* out, std::size_t count) {
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
    return static_cast<std::size_t>(in.gcount()) == count;
}

struct PcmFormat {
    std::uint32_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t bitsPerSample = 0;
};

// The "fmt " chunk's body; false with `error` filled when it is not usable PCM.
bool readFormat(std::istream& in, std::uint32_t size, PcmFormat& format, std::string& error) {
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
    format.channels = littleEndian(&body[2], 2);
    format.sampleRate = littleEndian(&body[4], 4);
    format.bitsPerSample = littleEndian(&body[14], 2);
    if (formatTag != pcmFormat) {
        error = "it is not PCM (format " + std::to_string(formatTag) + ")";
        return false;
    }
    if (format.channels == 0 || format.sampleRate == 0 || format.bitsPerSample == 0 || format.bitsPerSample % 8 != 0) {
        error = "its format has " + std::to_string(format.channels) + " channel(s), " +
                std::to_string(format.sampleRate) + " Hz and " + std::to_string(format.bitsPerSample) +
                " bits per sample";
        return false;
    }
    in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1u)), std::ios::cur);
    return true;
}

}  // namespace

std::optional<double> readWavLength(std::istream& in, std::string& error) {
    std::array<unsigned char, 12> riff{};
    if (!readBytes(in, riff.data(), riff.size()) || std::string(riff.begin(), riff.begin() + 4) != "RIFF" ||
        std::string(riff.begin() + 8, riff.end()) != "WAVE") {
        error = "it is not a WAV file";
        return std::nullopt;
    }
    std::optional<PcmFormat> format;
    for (;;) {
        std::array<unsigned char, 8> header{};
        if (!readBytes(in, header.data(), header.size())) {
            error = format ? "it has no sound data" : "it has no format chunk";
            return std::nullopt;
        }
        const std::string id(header.begin(), header.begin() + 4);
        const std::uint32_t size = littleEndian(&header[4], 4);
        if (id == "fmt ") {
            format.emplace();
            if (!readFormat(in, size, *format, error)) return std::nullopt;
        } else if (id == "data") {
            if (!format) {
                error = "its sound data comes before its format chunk";
                return std::nullopt;
            }
            // The data must really be there: a cut-off file is a broken file.
            const auto start = in.tellg();
            in.seekg(0, std::ios::end);
            const auto available = in.tellg() - start;
            if (start < 0 || available < static_cast<std::streamoff>(size)) {
                error = "it is cut off inside its sound data";
                return std::nullopt;
            }
            const double bytesPerSecond =
                static_cast<double>(format->sampleRate) * format->channels * (format->bitsPerSample / 8);
            return size / bytesPerSecond;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1u)), std::ios::cur);
        }
        if (!in) {
            error = "it is cut off inside its '" + id + "' chunk";
            return std::nullopt;
        }
    }
}

std::shared_ptr<AudioClip> loadAudioClip(const std::filesystem::path& contentRoot, const std::string& name,
                                         std::string& error) {
    const std::filesystem::path relativeName(name);
    const bool leavesContent = std::any_of(relativeName.begin(), relativeName.end(),
                                           [](const std::filesystem::path& part) { return part == ".."; });
    if (name.empty() || relativeName.is_absolute() || leavesContent) {
        error = "'" + name + "' is not the name of a sound inside the content folder";
        return nullptr;
    }
    const std::filesystem::path file = contentRoot / "sounds" / (name + ".wav");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "sound '" + name + "': cannot open " + file.string();
        return nullptr;
    }
    std::string reason;
    const auto length = readWavLength(in, reason);
    if (!length) {
        error = "sound '" + name + "': " + file.string() + ": " + reason;
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, *length);
}

}  // namespace aegis
