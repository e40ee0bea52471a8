#pragma once
// Start-up of the audio service: the sound device, or silence for headless runs, tests and
// machines where no device opens (one line in the log says so, and the game goes on).
namespace aegis {

class AudioSystem;
class Engine;

AudioSystem& installAudio(Engine& engine, bool silent);

}  // namespace aegis
