// The sound device: it opens, or the game goes on in silence after one line in the log. The real
// backend is played through OpenAL Soft's null driver in a child process of its own, since the
// driver is chosen once per process, before the first device opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include "audio_test_support.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/install_audio.h"
#include "engine/audio/openal_audio_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace aegis {
namespace {
using namespace audiotest;

// Runs the audio setup twice over: once through an engine, where a missing sound device is
// allowed, and once against the OpenAL backend directly. The engine tests read the log and the
// name of the installed backend to tell which one they got. The backend's own test runs in a child
// process that sets the driver first, checks each step with an exit code, and reports back through
// that code and a line on stderr.
constexpr const char* fallbackLine = "the game goes on without sound";

// Each line adds 0 or 1, so a line holding the text twice counts once. The log outlives a single
// test, which is why callers clear it before they install the audio.
int linesSaying(const char* text) {
    int count = 0;
    for (const auto& line : Log::lines()) count += line.find(text) != std::string::npos;
    return count;
}

// Either outcome passes, since the machine running the test may have no sound device. What must
// hold is that the backend's name, the silent backend pointer and the log agree with each other.
TEST(SoundDevice, OpensOrFallsBackToSilenceWithOneLogLine) {
    Log::clear();
    Engine engine;
    AudioSystem& audio = installAudio(engine, /*silent=*/false);
    AudioSource& click = engine.world().createObject("PlayButton").addComponent<AudioSource>();
    click.clip = toneClip("click", 0.3);
    click.play();
    // The frame lasts 0.05 s and the clip 0.3 s, so the source must still be playing afterwards
    // with either backend.
    runFrames(engine, 1, 0.05f);

    EXPECT_TRUE(click.isPlaying());
    if (audio.backendName() == "silent") {
        EXPECT_EQ(linesSaying(fallbackLine), 1);
        ASSERT_NE(audio.silentBackend(), nullptr);
        EXPECT_EQ(audio.silentBackend()->playsOf("click"), 1);
    } else {
        EXPECT_EQ(audio.backendName(), "OpenAL");
        EXPECT_EQ(audio.silentBackend(), nullptr);
        EXPECT_EQ(linesSaying(fallbackLine), 0);
    }
}

// Silence that was asked for is no fallback, so the log line must not appear.
TEST(SoundDevice, HeadlessRunsAreSilentWithoutComplaint) {
    Log::clear();
    Engine engine;
    EXPECT_EQ(installAudio(engine, /*silent=*/true).backendName(), "silent");
    EXPECT_EQ(linesSaying(fallbackLine), 0);
}

// Failure comes back as a null backend with the reason in the error string, which has to name the
// device that was asked for.
TEST(SoundDevice, AnUnknownDeviceIsAnError) {
    std::string error;
    EXPECT_EQ(openOpenAlBackend("Aegis: no such device", error), nullptr);
    EXPECT_NE(error.find("no such device"), std::string::npos) << error;
}

// In the child: every check that fails says which and ends the child with 1.
void require(bool ok, const char* what) {
    // Leaves through std::exit, which ends the process without unwinding the caller's stack, so
    // locals such as the open device are not destroyed on a failed check.
    if (ok) return;
    std::fprintf(stderr, "failed: %s\n", what);
    std::exit(1);
}

// Polls every 10 ms and tests the condition before the deadline, so one that already holds
// succeeds even with no time left. The steady clock keeps the limit right when the system time is
// changed.
bool within(double seconds, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void playOnTheNullDevice() {
    // Must come before the first device opens. The final 1 overwrites a value already in the
    // environment.
    setenv("ALSOFT_DRIVERS", "null", 1);
    std::string error;
    {
        // The device lives in this inner block so that its destructor runs before the std::exit at
        // the end, which would skip it.
        const auto device = openOpenAlBackend({}, error);
        if (!device) std::fprintf(stderr, "%s\n", error.c_str());
        require(device != nullptr, "the null device opens");
        require(device->name() == "OpenAL", "it is the OpenAL backend");
        device->setListener(ListenerPose{{1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}}, 0.8f);

        VoiceParams spatial;
        spatial.spatial = true;
        spatial.position = {4.0f, 0.0f, 0.0f};
        const VoiceId shot = device->play(toneClip("pistol_shot", 0.15), spatial);
        require(shot != 0, "a clip with samples plays");
        require(!device->finished(shot), "it sounds once started");
        device->setPaused(shot, true);
        // 400 ms is well past the 150 ms clip, so a voice that ran on while paused would be
        // finished by now.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        require(!device->finished(shot), "a paused voice holds past its clip's length");
        device->setPaused(shot, false);
        require(within(5.0, [&] { return device->finished(shot); }), "it ends after its clip");

        // Voice id 0 means that nothing was started.
        require(device->play(timedClip("placeholder", 1.0), {}) == 0, "a clip without samples has nothing to play");

        VoiceParams looping;
        looping.loop = true;
        const VoiceId music = device->play(toneClip("music_loop", 0.1, 2), looping);
        require(music != 0, "a stereo clip plays");
        // Three times the clip's 0.1 s, so a voice that ignored the loop flag would have ended.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        require(!device->finished(music), "a looping voice goes on past its clip");
        looping.gain = 0.5f;
        looping.pitch = 1.5f;
        // Reuses the same parameters, so the voice keeps its loop flag while its gain and pitch
        // change as it sounds.
        device->update(music, looping);
        device->stop(music);
        require(device->finished(music), "a stopped voice is finished");

        // More gunfire than voices: the newest shot is heard, and the voices stay within the pool.
        const auto longShot = toneClip("rifle_shot", 2.0);
        std::vector<VoiceId> shots;
        // 40 shots exceed the limit of 32 checked below, and each lasts 2 s so that they overlap.
        // An id whose voice was taken by a later shot has to report finished, or the count would
        // go over 32.
        for (int i = 0; i < 40; ++i) shots.push_back(device->play(longShot, {}));
        const auto sounding =
            std::count_if(shots.begin(), shots.end(), [&](VoiceId v) { return !device->finished(v); });
        require(shots.back() != 0 && !device->finished(shots.back()), "the newest shot sounds");
        require(sounding >= 1 && sounding <= 32, "no more sound at once than the device has voices");
    }
    // Goes to stderr because that is the stream the parent's exit check matches.
    std::fprintf(stderr, "the device played\n");
    std::exit(0);
}

TEST(SoundDevice, TheDeviceBackendPlaysPausesLoopsAndShares) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: the driver is not chosen yet
    // Passes only if the child both exits with 0 and prints this text, so a failed check, which
    // exits with 1, fails the test.
    EXPECT_EXIT(playOnTheNullDevice(), ::testing::ExitedWithCode(0), "the device played");
}

}  // namespace
}  // namespace aegis
