// Sound clips read from WAV headers, and the timing of audio sources.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/register_audio_components.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/data/asset_registry.h"
#include "engine/data/type_registry.h"

namespace aegis {
namespace {
namespace fs = std::filesystem;

// Appends the low `bytes` bytes of value, lowest first, the order in which a WAV header stores
// numbers: put(out, 16, 4) adds 10 00 00 00 in hex. A value too wide for the field loses its high
// bytes. Keep bytes at 4 or below, as shifting a 32-bit value by 32 is undefined.
void put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The bytes of a WAV file; each field can be spoilt to make a bad file.
struct WavFile {
    std::string riff = "RIFF";
    std::string wave = "WAVE";
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 8000;
    std::uint16_t bitsPerSample = 16;
    std::uint32_t frames = 4000;
    bool withFormat = true;
    bool dataFirst = false;
    bool withData = true;
    bool oddChunkBeforeData = false;  // a chunk of odd size, with its pad byte
    std::size_t cutOff = 0;           // bytes missing at the end

    // The cast keeps the fraction: 4000 frames at 8000 a second give 0.5, where integer division
    // would give 0.
    double seconds() const { return static_cast<double>(frames) / sampleRate; }

    // Each chunk is built whole first; the flags then choose which of them go into the body and in
    // what order.
    std::string bytes() const {
        std::string fmt = "fmt ";
        put(fmt, 16, 4);
        put(fmt, format, 2);
        put(fmt, channels, 2);
        put(fmt, sampleRate, 4);
        // Bytes of one frame over all channels: one channel of 16 bits gives 2, and so do two
        // channels of 8 bits. Zero channels give 0, which leaves the data chunk empty.
        const std::uint32_t blockAlign = channels * (bitsPerSample / 8u);
        put(fmt, sampleRate * blockAlign, 4);
        put(fmt, blockAlign, 2);
        put(fmt, bitsPerSample, 2);
        std::string data = "data";
        put(data, frames * blockAlign, 4);
        data.append(frames * blockAlign, '\0');
        std::string extra;
        if (oddChunkBeforeData) {
            extra = "LIST";
            // The size says 3 and leaves out the pad byte. Chunks start at even offsets, so a
            // reader that skips only 3 bytes misses the start of "data".
            put(extra, 3, 4);
            extra += "abc";
            extra.push_back('\0');
        }
        std::string body = wave;
        if (dataFirst) body += data;
        if (withFormat) body += fmt;
        body += extra;
        if (withData && !dataFirst) body += data;
        std::string file = riff;
        // Counts everything after this field, "WAVE" included. The default file has 4 + 24 + 8008
        // = 8036.
        put(file, static_cast<std::uint32_t>(body.size()), 4);
        file += body;
        // The cut comes after the sizes are written, so a shortened file still promises its full
        // length. cutOff must not exceed the file's size, or the unsigned subtraction wraps round.
        file.resize(file.size() - cutOff);
        return file;
    }
};

// A content folder of the test's own, removed afterwards.
class AudioClipLoading : public ::testing::Test {
protected:
    // The process id and the test's name keep tests that run side by side out of each other's
    // folders. "sounds" is made here because opening an ofstream creates no folders.
    AudioClipLoading() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::path(::testing::TempDir()) / ("aegis-" + std::to_string(getpid()) + "-" + test->name());
        fs::create_directories(root / "sounds");
    }
    ~AudioClipLoading() override {
        // With an error code, remove_all reports a file system failure instead of throwing out of
        // the destructor, which would end the test program.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void writeSound(const std::string& name, const std::string& bytes) const {
        std::ofstream out(root / "sounds" / (name + ".wav"), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    fs::path root;
};

// The stereo case has an uneven length, 16538 / 11025 or about 1.500045 s, so a length rounded to
// milliseconds fails the 1e-9 tolerance. A loader that ignored the channel count would be out by a
// factor of two.
TEST_F(AudioClipLoading, LengthComesFromTheHeader) {
    WavFile stereo;
    stereo.channels = 2;
    stereo.bitsPerSample = 8;
    stereo.sampleRate = 11025;
    stereo.frames = 16538;
    WavFile withExtraChunk;
    withExtraChunk.oddChunkBeforeData = true;
    const struct {
        const char* name;
        WavFile file;
    } cases[] = {{"mono", WavFile{}}, {"stereo", stereo}, {"extra", withExtraChunk}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeSound(c.name, c.file.bytes());
        std::string error;
        const auto clip = loadAudioClip(root, c.name, error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_NEAR(clip->length(), c.file.seconds(), 1e-9);
    }
}

TEST_F(AudioClipLoading, BadFilesAreClearErrors) {
    // Starts from a good file and makes one kind of change, so that a case fails for its own
    // reason. The parameter is auto because each lambda has a type of its own.
    const auto spoilt = [](auto change) {
        WavFile file;
        change(file);
        return file.bytes();
    };
    // The reason is only a part of the expected message. With both chunks gone the format is
    // missing, but when the data chunk is there without a format ahead of it, the error is about
    // the order, even if a format chunk follows.
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"text", "just some text, no sound here", "not a WAV file"},
        {"riff", spoilt([](WavFile& f) { f.wave = "AVI "; }), "not a WAV file"},
        {"float", spoilt([](WavFile& f) { f.format = 3; }), "not PCM"},
        {"silent", spoilt([](WavFile& f) { f.channels = 0; }), "0 channel(s)"},
        {"empty", spoilt([](WavFile& f) { f.withFormat = f.withData = false; }), "no format chunk"},
        {"noformat", spoilt([](WavFile& f) { f.withFormat = false; }), "before its format chunk"},
        {"datafirst", spoilt([](WavFile& f) { f.dataFirst = true; }), "before its format chunk"},
        {"nodata", spoilt([](WavFile& f) { f.withData = false; }), "no sound data"},
        {"cut", spoilt([](WavFile& f) { f.cutOff = 100; }), "cut off"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeSound(c.name, c.bytes);
        std::string error;
        EXPECT_EQ(loadAudioClip(root, c.name, error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find(c.name + std::string(".wav")), std::string::npos) << error;
    }
}

// The file click.wav exists, so "../sounds/click" points at a real sound and has to be refused for
// its name, not because nothing is there.
TEST_F(AudioClipLoading, NamesMustStayInsideTheSoundsFolder) {
    writeSound("click", WavFile{}.bytes());
    for (const std::string name : {"", "../sounds/click", "missing"}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_EQ(loadAudioClip(root, name, error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

// A single call to registerAudioComponents has to do both jobs: let the asset registry load clips
// from its root, and make AudioSource known to the type registry.
TEST_F(AudioClipLoading, RegisteredLoaderServesClipsByName) {
    writeSound("click", WavFile{}.bytes());
    TypeRegistry types;
    AssetRegistry assets(root);
    registerAudioComponents(types, assets);

    const auto clip = assets.get<AudioClip>("click");

    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), WavFile{}.seconds(), 1e-9);
    EXPECT_NE(types.find("AudioSource"), nullptr);
}

// One source with a clip of 0.5 s, built from a name and a length with no file behind it. Time
// moves only through play(), so the tests don't wait on a real clock.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() : source(engine.world().createObject("Speaker").addComponent<AudioSource>()) {
        source.clip = std::make_shared<AudioClip>("click", 0.5);
    }
    void play(int frames, float seconds) {
        for (int i = 0; i < frames; ++i) engine.frame(seconds);
    }
    // Must stay above source: members are initialised in the order declared, and source refers to
    // a component in this engine's world.
    Engine engine;
    AudioSource& source;
};

// After 4 frames 0.4 s have passed and the clip still plays; after 6 it is 0.6 s, past the end.
// Exactly 0.5 s isn't checked, since the rounding of 0.1f could tip it either way.
TEST_F(AudioSourceTest, PlaysForTheClipsLengthInRealTime) {
    source.play();
    EXPECT_TRUE(source.isPlaying());
    engine.clock().setTimeScale(0.0f);  // a paused game does not hold the sound
    play(4, 0.1f);
    EXPECT_TRUE(source.isPlaying());
    play(2, 0.1f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.playCount(), 1);
}

TEST_F(AudioSourceTest, LoopsUntilStopped) {
    source.loop = true;
    source.play();
    // Three seconds, six times the clip's length.
    play(30, 0.1f);
    EXPECT_TRUE(source.isPlaying());
    source.stop();
    EXPECT_FALSE(source.isPlaying());
}

// 0.8 s pass in all, more than the clip's 0.5 s. It still plays because the second play() counts
// from zero and has used only 0.4 s.
TEST_F(AudioSourceTest, PlayingAgainStartsOver) {
    source.play();
    play(4, 0.1f);
    source.play();
    play(4, 0.1f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.playCount(), 2);
}

TEST_F(AudioSourceTest, SilentWithoutAClipOrWhenHidden) {
    source.play();
    source.gameObject().setActive(false);
    EXPECT_FALSE(source.isPlaying());

    source.gameObject().setActive(true);
    source.clip = nullptr;
    // A play() without a clip doesn't count, so playCount stays at the 1 from the first call.
    source.play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.playCount(), 1);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWithTheObject) {
    GameObject& other = engine.world().createObject("Radio");
    // Hidden first, so that the clip and playOnAwake are set before the object is switched on. The
    // sound then starts within setActive(true), without a frame in between.
    other.setActive(false);
    AudioSource& radio = other.addComponent<AudioSource>();
    radio.clip = source.clip;
    radio.playOnAwake = true;

    other.setActive(true);

    EXPECT_TRUE(radio.isPlaying());
}

}  // namespace
}  // namespace aegis
