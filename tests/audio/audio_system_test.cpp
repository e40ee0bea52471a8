// The audio service over the silent backend: what it tells the backend each frame about the
// listener and the voices, and when voices end.
#include <gtest/gtest.h>

#include <cmath>

#include "audio_test_support.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/install_audio.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/world.h"

namespace aegis {
namespace {
using namespace audiotest;

class AudioSystemTest : public ::testing::Test {
protected:
    // The silent backend is dereferenced right away, which counts on the service having been
    // installed with silent set.
    AudioSystemTest() : audio(installAudio(engine, /*silent=*/true)), silent(*audio.silentBackend()) {}

    // The clip takes the source's name, so plays and voices can be looked up by it.
    AudioSource& addSource(const std::string& name, const glm::vec3& position, double clipSeconds = 1.0) {
        GameObject& object = engine.world().createObject(name);
        object.setPosition(position);
        AudioSource& source = object.addComponent<AudioSource>();
        source.clip = timedClip(name, clipSeconds);
        return source;
    }
    // The one voice sounding; fails the test when there is not exactly one.
    SilentVoice onlyVoice() const {
        const auto voices = silent.voices();
        EXPECT_EQ(voices.size(), 1u);
        // A failed EXPECT does not leave the function, so an empty list needs its own answer:
        // front() on it would be undefined.
        return voices.empty() ? SilentVoice{} : voices.front();
    }

    // Members are initialised in this order, and each needs the one before: the service is
    // installed into the engine, and the backend is asked of the service.
    Engine engine;
    AudioSystem& audio;
    SilentAudioBackend& silent;
};

TEST_F(AudioSystemTest, PlaysAreCountedPerClip) {
    AudioSource& rifle = addSource("Rifle", {});
    const auto shot = timedClip("rifle_shot", 0.6);
    rifle.playOneShot(shot);
    rifle.playOneShot(shot, 0.5f);
    addSource("pistol_shot", {}).play();

    // No frame has run yet: plays are counted and voices begin within the call itself. The rifle's
    // own clip was never played, so its count of 2 is the two one-shots.
    EXPECT_EQ(audio.backendName(), "silent");
    EXPECT_EQ(silent.playsOf("rifle_shot"), 2);
    EXPECT_EQ(silent.playsOf("pistol_shot"), 1);
    EXPECT_EQ(silent.playsOf("grenade_explosion"), 0);
    EXPECT_EQ(silent.totalPlays(), 3);
    EXPECT_EQ(silent.voices().size(), 3u) << "one-shots overlap";
    EXPECT_EQ(rifle.playCount(), 2);
}

TEST_F(AudioSystemTest, ListenerVolumeScalesEverySoundAndStaysWithinRange) {
    AudioSource& music = addSource("Music", {});
    music.loop = true;
    music.play();
    const struct {
        float set;
        float kept;
    } cases[] = {{0.4f, 0.4f}, {0.0f, 0.0f}, {1.5f, 1.0f}, {-1.0f, 0.0f}};
    // The volume is held within 0..1, so 1.5 becomes 1 and -1 becomes 0. The gain is checked
    // before and after a frame: it must reach the backend at once, and the update each frame must
    // not undo it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        audio.setListenerVolume(c.set);
        EXPECT_FLOAT_EQ(audio.listenerVolume(), c.kept);
        EXPECT_FLOAT_EQ(silent.listenerGain(), c.kept);
        runFrames(engine, 1);
        EXPECT_FLOAT_EQ(silent.listenerGain(), c.kept);
    }
    audio.setListenerVolume(0.0f);
    runFrames(engine, 5);
    EXPECT_TRUE(music.isPlaying()) << "muting the game does not stop its sounds";
}

TEST_F(AudioSystemTest, ListenerFollowsTheCameraItIsOn) {
    GameObject& camera = engine.world().createObject("Camera");
    camera.addComponent<AudioListener>();
    camera.setPosition({3.0f, 1.7f, -2.0f});
    // Turned away from the default heading, so a listener that took over only the position would
    // fail.
    camera.setEulerAngles({0.0f, 90.0f, 0.0f});
    runFrames(engine, 1);
    expectNear(silent.listener().position, camera.position());
    expectNear(silent.listener().forward, camera.forward());
    expectNear(silent.listener().up, camera.up());

    GameObject& cutscene = engine.world().createObject("CutsceneCamera");
    cutscene.setPosition({0.0f, 10.0f, 0.0f});
    cutscene.addComponent<AudioListener>();
    runFrames(engine, 1);
    expectNear(silent.listener().position, cutscene.position());  // the listener enabled last is heard

    // Hiding the newer listener hands hearing back to the camera. The camera moves before the
    // frame, so a place remembered from earlier would not pass.
    cutscene.setActive(false);
    camera.translate({1.0f, 0.0f, 0.0f});
    runFrames(engine, 1);
    expectNear(silent.listener().position, camera.position());
}

TEST_F(AudioSystemTest, VoicesFollowTheirSourcesSettingsAndPlace) {
    GameObject& camera = engine.world().createObject("Camera");
    camera.addComponent<AudioListener>();
    camera.setPosition({0.0f, 0.0f, 4.0f});
    // The blend moves the heard place from the listener to the object. Half way between (0, 0, 4)
    // and (20, 0, 0) is (10, 0, 2). At 0 the sound sits on the listener and is not spatial at all.
    const struct {
        const char* what;
        float spatialBlend;
        bool spatial;
        glm::vec3 heardAt;  // once the object has moved to (20, 0, 0)
    } cases[] = {
        {"menu click", 0.0f, false, {0.0f, 0.0f, 4.0f}},
        {"gunfire", 1.0f, true, {20.0f, 0.0f, 0.0f}},
        {"half way", 0.5f, true, {10.0f, 0.0f, 2.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        runFrames(engine, 1);
        AudioSource& source = addSource(c.what, {10.0f, 0.0f, 0.0f});
        source.spatialBlend = c.spatialBlend;
        source.minDistance = 2.0f;
        source.maxDistance = 60.0f;
        source.volume = 0.5f;
        source.playOneShot(source.clip, 0.5f);
        // The source's volume times the one-shot's own scale, 0.5 * 0.5, and already so before a
        // frame has run.
        EXPECT_FLOAT_EQ(onlyVoice().params.gain, 0.25f);

        // Place and pitch change after the one-shot has begun: a sounding voice must take up its
        // source's settings on the next frame.
        source.gameObject().setPosition({20.0f, 0.0f, 0.0f});
        source.pitch = 1.5f;
        runFrames(engine, 1);
        const VoiceParams params = onlyVoice().params;
        EXPECT_EQ(params.spatial, c.spatial);
        expectNear(params.position, c.heardAt);
        EXPECT_FLOAT_EQ(params.pitch, 1.5f);
        EXPECT_FLOAT_EQ(params.minDistance, 2.0f);
        EXPECT_FLOAT_EQ(params.maxDistance, 60.0f);

        source.mute = true;
        runFrames(engine, 1);
        // Muting takes the gain to 0 but keeps the voice, as onlyVoice still has to find one.
        EXPECT_FLOAT_EQ(onlyVoice().params.gain, 0.0f);
        // The source stays in the world, so its voice must end here for onlyVoice to find just one
        // in the next case.
        source.stop();
    }
}

TEST_F(AudioSystemTest, HiddenDisabledOrDestroyedSourcesFallSilent) {
    // Each case silences the radio in its own way. With atOnce false the voices must still be
    // there right after the call, since destruction only takes effect by the end of the frame.
    const struct {
        const char* what;
        void (*silence)(Engine&, AudioSource&);
        bool atOnce;  // else by the end of the frame
    } cases[] = {
        {"hidden", [](Engine&, AudioSource& s) { s.gameObject().setActive(false); }, true},
        {"parent hidden", [](Engine&, AudioSource& s) { s.gameObject().parent()->setActive(false); }, true},
        {"disabled", [](Engine&, AudioSource& s) { s.setEnabled(false); }, true},
        {"destroyed", [](Engine& e, AudioSource& s) { e.world().destroy(s.gameObject()); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& squad = engine.world().createObject("Squad");
        AudioSource& radio = addSource("Radio", {});
        radio.gameObject().setParent(&squad);
        // The looping clip and the 5 s beep cannot end by themselves within the frames run, so
        // silence can only come from the case.
        radio.loop = true;
        radio.play();
        radio.playOneShot(timedClip("beep", 5.0));
        ASSERT_EQ(silent.voices().size(), 2u);

        c.silence(engine, radio);
        EXPECT_EQ(silent.voices().empty(), c.atOnce);
        runFrames(engine, 1);
        EXPECT_TRUE(silent.voices().empty());
        engine.world().destroy(squad);
        // Lets the destruction take effect before the next case builds its own squad.
        runFrames(engine, 1);
    }
}

TEST_F(AudioSystemTest, ClipsPlayedAtAPointRingOutWhateverHappensToTheirMaker) {
    AudioSource& grenade = addSource("Grenade", {5.0f, 0.0f, -3.0f});
    audio.playClipAtPoint(timedClip("grenade_explosion", 1.5), grenade.gameObject().position(), 0.7f);
    // A null clip starts nothing, or onlyVoice would find a second voice below.
    audio.playClipAtPoint(nullptr, {}, 1.0f);
    // The maker goes before the first frame runs, so the voice must stand on its own, with the
    // point it was given.
    engine.world().destroy(grenade.gameObject());
    runFrames(engine, 1);

    const SilentVoice boom = onlyVoice();
    EXPECT_EQ(boom.clip, "grenade_explosion");
    EXPECT_TRUE(boom.params.spatial);
    expectNear(boom.params.position, {5.0f, 0.0f, -3.0f});
    EXPECT_FLOAT_EQ(boom.params.gain, 0.7f);
    // 1.4 s of 1.5 s have now passed and the blast still sounds; two more frames make 1.6 s and it
    // is gone.
    runFrames(engine, 13);
    EXPECT_EQ(silent.voices().size(), 1u);
    runFrames(engine, 2);
    EXPECT_TRUE(silent.voices().empty());
}

TEST_F(AudioSystemTest, MusicAndEffectsVolumesScaleOnlyTheirOwnBusUnderTheListener) {
    AudioSource& music = addSource("music_loop", {}, 10.0);
    music.loop = true;
    music.bus = AudioBus::Music;
    music.volume = 0.5f;
    music.play();
    // No bus is set on the rifle or given for the explosion, and both are expected to follow
    // Effects. The clips last 10 s so that all three still sound after the last case.
    AudioSource& rifle = addSource("rifle_shot", {}, 10.0);
    rifle.play();
    audio.playClipAtPoint(timedClip("grenade_explosion", 10.0), {2.0f, 0.0f, 0.0f}, 0.8f);
    const auto gainOf = [&](const std::string& clip) {
        for (const SilentVoice& voice : silent.voices())
            if (voice.clip == clip) return voice.params.gain;
        // ADD_FAILURE does not return either. The -1 matches no expected gain, so the comparison
        // fails as well.
        ADD_FAILURE() << clip << " is not sounding";
        return -1.0f;
    };
    // Each gain is the sound's own volume times that of its bus: music at 0.5 with its bus at 0.2
    // gives 0.1, and the explosion at 0.8 with Effects at 0.25 gives 0.2. The buses keep their
    // volumes between cases, so each case sets both.
    const struct {
        float music, effects;
        float musicGain, rifleGain, explosionGain;
    } cases[] = {
        {1.0f, 1.0f, 0.5f, 1.0f, 0.8f},          {0.2f, 1.0f, 0.1f, 1.0f, 0.8f},  {1.0f, 0.25f, 0.5f, 0.25f, 0.2f},
        {0.0f, 0.5f, 0.0f, 0.5f, 0.4f},          {2.0f, -1.0f, 0.5f, 0.0f, 0.0f},  // kept within 0..1
        {std::nanf(""), 1.0f, 0.0f, 1.0f, 0.8f},                                   // not a number: silent, not NaN
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.music << " / " << c.effects);
        audio.setBusVolume(AudioBus::Music, c.music);
        audio.setBusVolume(AudioBus::Effects, c.effects);
        runFrames(engine, 1);
        EXPECT_FLOAT_EQ(gainOf("music_loop"), c.musicGain);
        EXPECT_FLOAT_EQ(gainOf("rifle_shot"), c.rifleGain);
        EXPECT_FLOAT_EQ(gainOf("grenade_explosion"), c.explosionGain);
    }
    // A sound started on a turned-down bus starts at its bus's volume, not at full for a frame.
    audio.setBusVolume(AudioBus::Effects, 0.5f);
    // Checked without running a frame, because the first frame would correct a wrong starting gain
    // and hide it.
    addSource("click", {}).play();
    EXPECT_FLOAT_EQ(gainOf("click"), 0.5f);
    // The master on/off stays on top of both: muting it leaves the bus volumes as they were.
    audio.setListenerVolume(0.0f);
    runFrames(engine, 1);
    EXPECT_FLOAT_EQ(silent.listenerGain(), 0.0f);
    EXPECT_FLOAT_EQ(audio.busVolume(AudioBus::Effects), 0.5f);
}

}  // namespace
}  // namespace aegis
