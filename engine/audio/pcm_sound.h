#pragma once
// Decoded sound: interleaved signed 16-bit samples, whatever width the file stored them in, so the
// device gets one layout for every clip.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace aegis {

struct PcmSound {
    int channels = 1;
    int sampleRate = 0;
    std::vector<std::int16_t> samples;  // frame after frame, channel after channel

    std::size_t frameCount() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double seconds() const { return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0; }
};

}  // namespace aegis
