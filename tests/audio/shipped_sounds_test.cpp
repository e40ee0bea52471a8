// The sounds the game ships: every file decodes, and the ones the game plays are there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/audio/audio_clip.h"

namespace aegis {
namespace {
namespace fs = std::filesystem;

const fs::path content = fs::path(AEGIS_SOURCE_DIR) / "content";

std::shared_ptr<AudioClip> shipped(const std::string& name) {
    std::string error;
    auto clip = loadAudioClip(content, name, error);
    EXPECT_NE(clip, nullptr) << error;
    return clip;
}

TEST(ShippedSounds, EveryFileDecodesAsSmallAudibleMono) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(content / "sounds")) {
        if (entry.path().extension() != ".wav") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        names.insert(name);
        const auto clip = shipped(name);
        if (!clip) continue;
        EXPECT_EQ(clip->sound().channels, 1);
        EXPECT_EQ(clip->sound().sampleRate, 22050);
        EXPECT_GT(clip->length(), 0.0);
        EXPECT_LE(clip->length(), 5.0);
        const auto& samples = clip->sound().samples;
        const auto peak = std::max_element(samples.begin(), samples.end(),
                                           [](int a, int b) { return std::abs(a) < std::abs(b); });
        EXPECT_GT(std::abs(*peak), 8000) << "too quiet to hear";
    }
    for (const char* needed : {"click", "rifle_shot", "pistol_shot", "empty_click", "reload", "grenade_explosion",
                               "flashbang", "footstep_1", "footstep_2", "bullet_impact", "beep", "mission_complete",
                               "music_loop", "intro_drone", "intro_rotor", "intro_rope", "intro_sting"})
        EXPECT_TRUE(names.count(needed)) << needed << ".wav is missing";
}

TEST(ShippedSounds, TheMusicLoopsWithoutAClick) {
    const auto music = shipped("music_loop");
    ASSERT_NE(music, nullptr);
    const auto& s = music->sound().samples;
    ASSERT_GT(s.size(), 2u);
    int largestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << "the wrap jumps further than the music ever does";
    EXPECT_GE(music->length(), 2.0);
}

}  // namespace
}  // namespace aegis
