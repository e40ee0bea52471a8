// Sound clips decoded from WAV files, the faults of broken ones, and clips served by name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/register_audio_components.h"
#include "engine/data/asset_registry.h"
#include "engine/data/field_reader.h"
#include "engine/data/type_registry.h"

namespace aegis {
namespace {
namespace fs = std::filesystem;

// Builds WAV files byte by byte, writes them to a folder made for the running test, and loads them
// back by name through the clip loader or the asset registry. A default file is valid, and each
// test alters only the fields it is about, so a failure points to one property. The number writer
// here puts the lowest byte first, as WAV requires: 1000 in two bytes becomes E8 03.
void put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The bytes of a WAV file; each field can be spoilt to make a bad file.
struct WavFile {
    std::string riff = "RIFF";
    std::string wave = "WAVE";
    // Format 1 is plain PCM, the one kind the loader accepts here.
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 8000;
    std::uint16_t bitsPerSample = 16;
    // Sample values as stored: unsigned 0..255 at 8 bits, signed at 16.
    std::vector<int> samples = std::vector<int>(4000, 0);
    std::size_t trailingBytes = 0;  // a partial frame after the last whole one
    bool withFormat = true;
    // Moves the data chunk ahead of the format chunk; it is still written only once.
    bool dataFirst = false;
    bool withData = true;
    bool oddChunkBeforeData = false;  // a chunk of odd size, with its pad byte
    std::size_t cutOff = 0;           // bytes missing at the end

    // Builds the chunks first and measures them, so the size fields match the content. By default
    // the samples take 8000 bytes, the data chunk 8008, the format chunk 24 and the body, with its
    // 4-byte tag, 8036, making a file of 8044 bytes.
    std::string bytes() const {
        std::string fmt = "fmt ";
        put(fmt, 16, 4);
        put(fmt, format, 2);
        put(fmt, channels, 2);
        put(fmt, sampleRate, 4);
        // Bytes in one frame across all channels: 16-bit stereo gives 2 * 2 = 4.
        const std::uint32_t blockAlign = channels * (bitsPerSample / 8u);
        put(fmt, sampleRate * blockAlign, 4);
        put(fmt, blockAlign, 2);
        put(fmt, bitsPerSample, 2);
        std::string pcm;
        // The cast keeps the two's complement bits, so the low bytes of a negative sample are
        // already right: -5 is stored as FB FF.
        for (const int s : samples) put(pcm, static_cast<std::uint32_t>(s), bitsPerSample / 8);
        // The filler is not zero, so a partial frame that got decoded would show up among the
        // samples.
        pcm.append(trailingBytes, '\x7f');
        std::string data = "data";
        // The size is written before the pad byte is added, because a chunk's size leaves its
        // padding out. The size of the whole body does include it.
        put(data, static_cast<std::uint32_t>(pcm.size()), 4);
        data += pcm;
        if (pcm.size() % 2) data.push_back('\0');
        std::string extra;
        if (oddChunkBeforeData) {
            extra = "LIST";
            // States 3 bytes but occupies 4, so a reader that skips only the stated size lands one
            // byte short of the next chunk.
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
        put(file, static_cast<std::uint32_t>(body.size()), 4);
        file += body;
        // Cuts after all sizes are written, so the header still promises the full length. The cut
        // must not exceed the file's size, or the unsigned subtraction wraps around.
        file.resize(file.size() - cutOff);
        return file;
    }
};

// A content folder of the test's own, removed afterwards.
class AudioClipLoading : public ::testing::Test {
protected:
    AudioClipLoading() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name together keep tests that run at the same time out of
        // each other's folders.
        root = fs::path(::testing::TempDir()) / ("aegis-" + std::to_string(getpid()) + "-" + test->name());
        fs::create_directories(root / "sounds");
    }
    ~AudioClipLoading() override {
        // The overload with an error code does not throw on a file system error, which matters in
        // a destructor.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void writeSound(const std::string& name, const std::string& bytes) const {
        std::ofstream out(root / "sounds" / (name + ".wav"), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    fs::path root;
};

TEST_F(AudioClipLoading, DecodesEightAndSixteenBitMonoAndStereo) {
    const auto file = [](std::uint16_t channels, std::uint16_t bits, std::vector<int> samples) {
        WavFile f;
        f.channels = channels;
        f.bitsPerSample = bits;
        f.sampleRate = 11025;
        f.samples = std::move(samples);
        return f;
    };
    WavFile padded = file(1, 16, {5, -5, 7});
    padded.oddChunkBeforeData = true;
    // Half of a 16-bit frame, which the decoder has to drop. It also makes the data 6 + 1 = 7
    // bytes long, so the data chunk gets a pad byte too.
    padded.trailingBytes = 1;
    const struct {
        const char* name;
        WavFile file;
        std::vector<std::int16_t> decoded;
    } cases[] = {
        {"mono16", file(1, 16, {0, 1000, -32768, 32767}), {0, 1000, -32768, 32767}},
        {"stereo16", file(2, 16, {1, -1, 200, -200}), {1, -1, 200, -200}},
        // 8-bit samples are unsigned around 128; each step is 256 of a 16-bit one.
        {"mono8", file(1, 8, {128, 255, 0, 64}), {0, 32512, -32768, -16384}},
        {"stereo8", file(2, 8, {0, 255, 128, 129}), {-32768, 32512, 0, 256}},
        {"padded", padded, {5, -5, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeSound(c.name, c.file.bytes());
        const auto loaded = loadAudioClip(root, c.name);
        ASSERT_TRUE(loaded) << loaded.error();
        const auto& clip = *loaded;
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->sound().channels, c.file.channels);
        EXPECT_EQ(clip->sound().sampleRate, 11025);
        EXPECT_EQ(clip->sound().samples, c.decoded);
        // Length counts frames, not samples: the four samples of stereo16 are two frames, or 2 /
        // 11025 s.
        EXPECT_NEAR(clip->length(), static_cast<double>(c.decoded.size() / c.file.channels) / 11025.0, 1e-12);
    }
}

TEST_F(AudioClipLoading, BadFilesAreClearErrors) {
    // Applies one change to a fresh valid file, so each case has just the fault it names.
    const auto spoilt = [](auto change) {
        WavFile file;
        change(file);
        return file.bytes();
    };
    // The headless case keeps 30 bytes: 12 of file header, 8 of chunk header and 10 of the 16
    // format bytes. Its inner call to bytes() runs while the cut is still 0, so it measures the
    // whole file.
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"text", "just some text, no sound here", "not a WAV file"},
        {"tiny", "RIFF", "not a WAV file"},
        {"riff", spoilt([](WavFile& f) { f.wave = "AVI "; }), "not a WAV file"},
        {"adpcm", spoilt([](WavFile& f) { f.format = 2; }), "not PCM"},
        {"float", spoilt([](WavFile& f) { f.format = 3; }), "not PCM"},
        {"deep", spoilt([](WavFile& f) { f.bitsPerSample = 24; }), "24 bits"},
        {"surround", spoilt([](WavFile& f) { f.channels = 6; }), "6 channel(s)"},
        {"silent", spoilt([](WavFile& f) { f.channels = 0; }), "0 channel(s)"},
        {"empty", spoilt([](WavFile& f) { f.withFormat = f.withData = false; }), "no format chunk"},
        {"noformat", spoilt([](WavFile& f) { f.withFormat = false; }), "before its format chunk"},
        {"datafirst", spoilt([](WavFile& f) { f.dataFirst = true; }), "before its format chunk"},
        {"nodata", spoilt([](WavFile& f) { f.withData = false; }), "no sound data"},
        {"cut", spoilt([](WavFile& f) { f.cutOff = 100; }), "cut off"},
        {"headless", spoilt([](WavFile& f) { f.cutOff = f.bytes().size() - 30; }), "ends inside its format chunk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeSound(c.name, c.bytes);
        const auto clip = loadAudioClip(root, c.name);
        EXPECT_FALSE(clip);
        const std::string& error = clip.error();
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The message must name the file as well as the reason, so that a bad sound can be found
        // among many.
        EXPECT_NE(error.find(c.name + std::string(".wav")), std::string::npos) << error;
    }
}

// The click file exists, so "../sounds/click" leads to a real file and has to be refused for its
// form. "missing" is a proper name with no file behind it.
TEST_F(AudioClipLoading, NamesMustStayInsideTheSoundsFolder) {
    writeSound("click", WavFile{}.bytes());
    for (const std::string name : {"", "../sounds/click", "/tmp/click", "missing"}) {
        SCOPED_TRACE(name);
        const auto clip = loadAudioClip(root, name);
        EXPECT_FALSE(clip);
        EXPECT_FALSE(clip.error().empty());
    }
}

TEST_F(AudioClipLoading, SceneFieldsOfASourceReadThroughTheRegistry) {
    writeSound("rifle_shot", WavFile{}.bytes());
    TypeRegistry types;
    AssetRegistry assets(root);
    registerAudioComponents(types, assets);
    ASSERT_NE(types.find("AudioListener"), nullptr);
    const ComponentTypeInfo* type = types.find("AudioSource");
    ASSERT_NE(type, nullptr);
    GameObject gun("Rifle");
    // The cast relies on the registry's "AudioSource" entry creating an AudioSource.
    auto& source = static_cast<AudioSource&>(gun.addComponent(type->create()));
    FieldReader reader(&assets, [](std::string_view) { return nullptr; });

    const Json fields = Json::parse(R"({"clip": "rifle_shot", "volume": 0.8, "pitch": 1.1, "loop": true,
        "spatialBlend": 1, "minDistance": 2, "maxDistance": 80, "mute": true, "playOnAwake": true})");
    // Each key must be a registered field, and an empty error string means that the value was
    // read.
    for (const auto& [name, value] : fields.items()) {
        const FieldInfo* field = type->field(name);
        ASSERT_NE(field, nullptr) << name;
        EXPECT_EQ(reader.read(source, *type, *field, value).error(), "") << name;
    }

    ASSERT_NE(source.clip, nullptr);
    EXPECT_TRUE(source.clip->hasSamples());
    EXPECT_FLOAT_EQ(source.volume, 0.8f);
    EXPECT_FLOAT_EQ(source.pitch, 1.1f);
    EXPECT_FLOAT_EQ(source.spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(source.minDistance, 2.0f);
    EXPECT_FLOAT_EQ(source.maxDistance, 80.0f);
    EXPECT_TRUE(source.loop && source.mute && source.playOnAwake);
    // One letter too many, so no file matches. The error has to repeat the name as the scene gave
    // it.
    const std::string missing = reader.read(source, *type, *type->field("clip"), "rifle_shott").error();
    EXPECT_NE(missing.find("rifle_shott"), std::string::npos) << missing;
}

}  // namespace
}  // namespace aegis
