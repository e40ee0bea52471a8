// The sounds the game ships: every file decodes small, mono and unclipped, and each sounds like
// what it is by its envelope and brightness: shots strike at once and die away, loops hold their
// level and wrap without a click, a steel floor rings brighter than concrete.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace aegis {
namespace {
namespace fs = std::filesystem;

// The content folder in the source tree, whose place is compiled in through the macro.
const fs::path content = fs::path(AEGIS_SOURCE_DIR) / "content";

// Gives null when the file does not load, with the failure already recorded. Callers therefore
// only need to skip a null clip, not report it again.
std::shared_ptr<AudioClip> shipped(const std::string& name) {
    auto clip = loadAudioClip(content, name);
    EXPECT_TRUE(clip) << clip.error();
    return clip ? std::move(clip).value() : nullptr;
}

// Loudness (root mean square, 0..1) of the samples from `from` to `to` seconds.
double rms(const AudioClip& clip, double from, double to) {
    const auto& s = clip.sound().samples;
    const auto rate = static_cast<double>(clip.sound().sampleRate);
    // Seconds times rate is a sample index only for mono, where one frame is one sample. Both ends
    // are cut to the sample count, so a range past the end shrinks or becomes empty.
    const auto begin = std::min(s.size(), static_cast<std::size_t>(from * rate));
    const auto end = std::min(s.size(), static_cast<std::size_t>(to * rate));
    // An empty range counts as silence; dividing by its zero length would give no number.
    if (end <= begin) return 0.0;
    double sum = 0.0;
    // Dividing by 32768 brings 16-bit samples into -1..1, so a steady 16384 measures 0.5.
    for (auto i = begin; i < end; ++i) sum += (s[i] / 32768.0) * (s[i] / 32768.0);
    return std::sqrt(sum / static_cast<double>(end - begin));
}

// Zero crossings a second: a cheap measure of where a sound's energy sits (hiss high, rumble low).
double brightness(const AudioClip& clip) {
    const auto& s = clip.sound().samples;
    int crossings = 0;
    // Zero counts as positive, so resting at zero adds nothing. Each change of sign adds one: a
    // pure 440 Hz tone crosses about 880 times a second.
    for (std::size_t i = 1; i < s.size(); ++i) crossings += (s[i] >= 0) != (s[i - 1] >= 0);
    return crossings / clip.length();
}

TEST(ShippedSounds, EveryFileDecodesAsSmallAudibleUnclippedMono) {
    std::set<std::string> names;
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(content / "sounds")) {
        if (entry.path().extension() != ".wav") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        names.insert(name);
        bytes += entry.file_size();
        const auto clip = shipped(name);
        // shipped has already recorded the failure; going on to the next file lets one run report
        // every bad one.
        if (!clip) continue;
        EXPECT_EQ(clip->sound().channels, 1);
        EXPECT_EQ(clip->sound().sampleRate, 22050);
        EXPECT_GT(clip->length(), 0.0);
        EXPECT_LE(clip->length(), 8.0);
        const auto& samples = clip->sound().samples;
        // The sample furthest from zero on either side. The comparison works in int because -32768
        // has no positive counterpart in 16 bits. The limits below are about 0.24 and 0.98 of full
        // scale.
        const auto peak = std::abs(
            *std::max_element(samples.begin(), samples.end(), [](int a, int b) { return std::abs(a) < std::abs(b); }));
        EXPECT_GT(peak, 8000) << "too quiet to hear";
        EXPECT_LT(peak, 32000) << "at full scale: clipped";
    }
    // At 22050 Hz, 16-bit mono takes 44,100 bytes a second, so 5 MB is room for about two minutes
    // of sound in all.
    EXPECT_LT(bytes, 5u * 1024u * 1024u) << "the sounds should ship in a few megabytes";
    // Names are file stems, without .wav. A file that is not listed passes, but its loss would go
    // unnoticed, so a new sound belongs here too.
    for (const char* needed : {"click",
                               "purchase",
                               "counter_tick",
                               "rifle_shot",
                               "pistol_shot",
                               "smg_shot",
                               "assault_rifle_shot",
                               "shotgun_shot",
                               "lmg_shot",
                               "sniper_rifle_shot",
                               "empty_click",
                               "reload",
                               "reload_pistol",
                               "reload_rifle",
                               "reload_shotgun",
                               "reload_lmg",
                               "reload_sniper",
                               "footstep_concrete_1",
                               "footstep_concrete_2",
                               "footstep_metal_1",
                               "footstep_metal_2",
                               "footstep_dirt_1",
                               "footstep_dirt_2",
                               "footstep_wood_1",
                               "footstep_wood_2",
                               "hit_enemy",
                               "hit_player",
                               "body_fall",
                               "bullet_impact",
                               "grenade_explosion",
                               "flashbang",
                               "bomb_explosion",
                               "bomb_beep",
                               "fire_loop",
                               "water_loop",
                               "steam_loop",
                               "beep",
                               "mission_complete",
                               "music_loop",
                               "menu_music",
                               "intro_drone",
                               "intro_rotor",
                               "intro_rope",
                               "intro_sting"})
        EXPECT_TRUE(names.count(needed)) << needed << ".wav is missing";
}

TEST(ShippedSounds, LoopsWrapWithoutAClickAndHoldTheirLevel) {
    struct Loop {
        const char* name;
        bool steady;  // a bed of sound rather than a beat with silence between
    };
    for (const Loop loop :
         {Loop{"music_loop", true}, Loop{"menu_music", true}, Loop{"fire_loop", true}, Loop{"water_loop", true},
          Loop{"steam_loop", true}, Loop{"bomb_beep", false}, Loop{"counter_tick", false}}) {
        SCOPED_TRACE(loop.name);
        const auto clip = shipped(loop.name);
        if (!clip) continue;
        const auto& s = clip->sound().samples;
        // front() and back() need samples to read, and two neighbours are the least that give a
        // step to measure. ASSERT ends the whole test, not just this loop.
        ASSERT_GT(s.size(), 2u);
        int largestStep = 0;
        // The biggest jump between neighbouring samples is the yardstick for the wrap: if the
        // sound itself never moves more than 3000 at once, going from the last sample back to the
        // first may not either. The differences are taken in int, so they cannot overflow.
        for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << "the wrap jumps further than the sound ever does";
        // The wrap matters for beats too, but their silences would fail the level check.
        if (!loop.steady) continue;
        const double quarter = clip->length() / 4.0;
        // Loudness lies within 0..1, so starting from the opposite ends lets the first quarter set
        // both.
        double quietest = 1.0, loudest = 0.0;
        for (int q = 0; q < 4; ++q) {
            const double level = rms(*clip, q * quarter, (q + 1) * quarter);
            quietest = std::min(quietest, level);
            loudest = std::max(loudest, level);
        }
        // With the loudest quarter at 0.20, the quietest must stay above 0.08.
        EXPECT_GT(quietest, 0.4 * loudest) << "a loop should not swell and die";
    }
    const auto menu = shipped("menu_music"), mission = shipped("music_loop");
    ASSERT_TRUE(menu && mission);
    // Different lengths are enough to show that the two are not the same recording.
    EXPECT_NE(menu->length(), mission->length()) << "the menu and the mission have music of their own";
}

TEST(ShippedSounds, ShotsBlastsAndStepsStrikeAtOnceAndDieAway) {
    for (const char* name :
         {"pistol_shot", "smg_shot", "assault_rifle_shot", "shotgun_shot", "lmg_shot", "sniper_rifle_shot",
          "rifle_shot", "grenade_explosion", "bomb_explosion", "flashbang", "footstep_concrete_1", "footstep_metal_1",
          "footstep_dirt_1", "footstep_wood_1", "hit_enemy", "bullet_impact", "empty_click", "click"}) {
        SCOPED_TRACE(name);
        const auto clip = shipped(name);
        if (!clip) continue;
        const double length = clip->length();
        // The first 30 ms, about 661 samples at 22050 Hz. A sound that begins with silence or
        // fades in scores low here.
        const double onset = rms(*clip, 0.0, 0.03);
        EXPECT_GT(onset, 0.05) << "nothing in the first 30 ms";
        // The last tenth is measured against the sound's own onset, so loud and soft sounds are
        // held to the same shape: an onset of 0.2 asks for a tail below 0.05.
        EXPECT_LT(rms(*clip, 0.9 * length, length), 0.25 * onset) << "the tail should have died away";
    }
}

TEST(ShippedSounds, EachSoundSitsWhereItShouldBetweenRumbleAndHiss) {
    // Sounds are only compared in pairs, with no fixed figure for either, so one can be remade
    // freely as long as it stays on its side of the other.
    struct Brighter {
        const char* bright;
        const char* dull;
    };
    for (const Brighter b : {Brighter{"flashbang", "grenade_explosion"},
                             Brighter{"footstep_metal_1", "footstep_wood_1"}, Brighter{"smg_shot", "shotgun_shot"},
                             Brighter{"pistol_shot", "sniper_rifle_shot"}, Brighter{"steam_loop", "fire_loop"},
                             Brighter{"water_loop", "fire_loop"}, Brighter{"footstep_dirt_1", "footstep_wood_1"}}) {
        const auto bright = shipped(b.bright), dull = shipped(b.dull);
        // Either one missing has been reported by shipped, and there is nothing left to compare.
        if (!bright || !dull) continue;
        EXPECT_GT(brightness(*bright), brightness(*dull)) << b.bright << " should be brighter than " << b.dull;
    }
    // Weight is judged by length here: each of these must outlast the pistol shot.
    for (const char* weighty : {"bomb_explosion", "sniper_rifle_shot", "shotgun_shot"}) {
        const auto heavy = shipped(weighty), light = shipped("pistol_shot");
        if (!heavy || !light) continue;
        EXPECT_GT(heavy->length(), light->length()) << weighty << " rings on longer than a pistol shot";
    }
    const auto bomb = shipped("bomb_explosion"), grenade = shipped("grenade_explosion");
    // Both are dereferenced next, and this is the end of the test, so stopping here skips nothing
    // else.
    ASSERT_TRUE(bomb && grenade);
    EXPECT_GT(bomb->length(), grenade->length()) << "the demolition charge outlasts a grenade";
}

}  // namespace
}  // namespace aegis
