#pragma once
// The sound device, through OpenAL. Nothing of OpenAL is visible here: the game sees a backend.
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace aegis {

// Opens the device named `deviceName` (empty: the system's default). Null with `error` saying why
// when there is no device or it will not play.
std::unique_ptr<AudioBackend> openOpenAlBackend(const std::string& deviceName, std::string& error);

}  // namespace aegis
