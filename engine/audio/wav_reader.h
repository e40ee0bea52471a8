#pragma once
// Reads PCM WAV files: 8- or 16-bit, mono or stereo. Anything else (compressed, float, 24-bit,
// surround, cut off) is refused with the reason, never half-read.
#include <istream>
#include <optional>
#include <string>

#include "engine/audio/pcm_sound.h"

namespace aegis {

// The decoded sound of a WAV stream, or nothing with `error` saying what is wrong with it.
std::optional<PcmSound> readWav(std::istream& in, std::string& error);

}  // namespace aegis
