// Sources keep real time: through the silent audio service, and on their own when no service is
// installed (game tests and tools run without one).
#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/install_audio.h"
#include "engine/core/world.h"

namespace aegis {
namespace {
using namespace audiotest;

// The parameter says whether the silent service is installed. Every test runs both ways and must
// give the same result.
class AudioSourceTest : public ::testing::TestWithParam<bool> {
protected:
    AudioSourceTest() {
        if (GetParam()) installAudio(engine, /*silent=*/true);
    }
    // The object is hidden before the component is added, so with active false the source can
    // still be set up before it is first enabled.
    AudioSource& addSource(const std::string& name, double clipSeconds, bool active = true) {
        GameObject& object = engine.world().createObject(name);
        object.setActive(active);
        AudioSource& source = object.addComponent<AudioSource>();
        source.clip = timedClip(name, clipSeconds);
        return source;
    }
    // A frame is 0.1 s here, the default of runFrames.
    void run(int frames) { runFrames(engine, frames); }

    Engine engine;
};

TEST_P(AudioSourceTest, PlaysForTheClipsLengthInRealTime) {
    AudioSource& source = addSource("Click", 0.5);
    source.play();
    EXPECT_TRUE(source.isPlaying());
    engine.clock().setTimeScale(0.0f);  // a paused game does not hold the sound
    // 0.4 s of 0.5 s, then 0.6 s. Checking a frame to either side keeps rounding at exactly 0.5 s
    // out of the result.
    run(4);
    EXPECT_TRUE(source.isPlaying());
    run(2);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.playCount(), 1);
}

TEST_P(AudioSourceTest, LoopsUntilStopped) {
    AudioSource& music = addSource("Music", 0.5);
    music.loop = true;
    music.play();
    // 3 s, six times round the clip.
    run(30);
    EXPECT_TRUE(music.isPlaying());
    music.stop();
    EXPECT_FALSE(music.isPlaying());
}

TEST_P(AudioSourceTest, PlayingAgainStartsOver) {
    AudioSource& source = addSource("Click", 0.5);
    source.play();
    run(4);
    source.play();
    // 0.8 s after the first play but only 0.4 s after the second, so it sounds only if the second
    // began from the start.
    run(4);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.playCount(), 2);
}

TEST_P(AudioSourceTest, PauseHoldsItsPlace) {
    AudioSource& source = addSource("Reload", 0.5);
    source.play();
    run(3);
    source.pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    // 1 s of pause, twice the clip's length: were time still counted, the sound would be over.
    run(10);
    source.unPause();
    run(1);
    EXPECT_TRUE(source.isPlaying()) << "0.4 s of 0.5 s played";
    run(2);
    EXPECT_FALSE(source.isPlaying());
}

TEST_P(AudioSourceTest, PitchChangesHowLongItPlays) {
    // A clip lasts its length divided by the pitch: 0.5 s at pitch 2 is 0.25 s, so it sounds after
    // 2 frames and not after 4; at 0.5 it is 1 s, so after 9 and not after 11.
    const struct {
        float pitch;
        int framesStillPlaying;  // of 0.1 s, for a 0.5 s clip
    } cases[] = {{2.0f, 2}, {1.0f, 4}, {0.5f, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pitch);
        AudioSource& source = addSource("Shot", 0.5);
        source.pitch = c.pitch;
        source.play();
        run(c.framesStillPlaying);
        EXPECT_TRUE(source.isPlaying());
        run(2);
        EXPECT_FALSE(source.isPlaying());
    }
}

TEST_P(AudioSourceTest, OneShotsOverlapAndKeepTheSourcePlaying) {
    AudioSource& rifle = addSource("Rifle", 0.3);
    rifle.play();
    rifle.playOneShot(timedClip("rifle_shot", 0.8));
    rifle.playOneShot(timedClip("rifle_shot", 0.2));
    // At 0.5 s the 0.3 s clip and the 0.2 s one-shot are over; at 0.9 s the 0.8 s one-shot is too.
    run(5);
    EXPECT_TRUE(rifle.isPlaying()) << "the long one-shot rings on after the clip";
    run(4);
    EXPECT_FALSE(rifle.isPlaying());
    EXPECT_EQ(rifle.playCount(), 3);
    // A null clip is ignored and not counted.
    rifle.playOneShot(nullptr);
    EXPECT_EQ(rifle.playCount(), 3);
}

TEST_P(AudioSourceTest, SilentWithoutAClipOrWhileHidden) {
    AudioSource& source = addSource("Speaker", 0.5);
    source.play();
    source.gameObject().setActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.play();
    source.playOneShot(timedClip("beep", 0.5));
    EXPECT_FALSE(source.isPlaying());

    source.gameObject().setActive(true);
    source.clip = nullptr;
    source.play();
    EXPECT_FALSE(source.isPlaying());
    // Only the very first play counts; those made while hidden or without a clip do not.
    EXPECT_EQ(source.playCount(), 1);
}

TEST_P(AudioSourceTest, PlayOnAwakePlaysEachTimeItIsEnabled) {
    AudioSource& radio = addSource("Radio", 2.0, /*active=*/false);
    // Set while the object is hidden, so the first enabling already sees it.
    radio.playOnAwake = true;
    radio.gameObject().setActive(true);
    EXPECT_TRUE(radio.isPlaying());

    radio.setEnabled(false);
    EXPECT_FALSE(radio.isPlaying());
    radio.setEnabled(true);
    EXPECT_TRUE(radio.isPlaying());
    EXPECT_EQ(radio.playCount(), 2);
}

// Bool() gives false and true, and the lambda turns them into readable test names.
INSTANTIATE_TEST_SUITE_P(Service, AudioSourceTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SilentService" : "NoService"; });

}  // namespace
}  // namespace aegis
