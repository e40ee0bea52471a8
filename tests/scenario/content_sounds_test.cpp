// The shipped sounds against the shipped content: every clip a scene, a prefab or a weapon record
// names is shipped and loads, every shipped clip is played by something, each weapon has its own
// shot, and in a mission the player hears from the camera.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/asset_registry.h"
#include "game/player/weapon_record.h"
#include "game/state/scene_names.h"
#include "tests/scenario/shipped_content_fixture.h"

namespace aegis::game {
namespace {
namespace fs = std::filesystem;

class ContentSounds : public testing::ShippedContent {
protected:
    ContentSounds() : assets(*engine.service<AssetRegistry>()) {
        // Every clip asked for from here on is noted, and so is every one that does not load.
        assets.setLoader<AudioClip>([this](const std::string& name, AssetRegistry& registry) {
            auto clip = loadAudioClip(registry.contentRoot(), name);
            asked.insert(name);
            if (!clip) missing[name] = clip.error();
            return clip;
        });
    }

    static std::set<std::string> stems(const fs::path& folder, const char* extension) {
        std::set<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.path().extension() == extension)
                names.insert(fs::relative(entry.path(), folder).replace_extension().generic_string());
        return names;
    }

    const fs::path content = fs::path(AEGIS_SOURCE_DIR) / "content";
    AssetRegistry& assets;
    std::set<std::string> asked;
    std::map<std::string, std::string> missing;
};

TEST_F(ContentSounds, EveryClipTheContentNamesIsShippedAndEveryShippedClipIsPlayed) {
    ASSERT_TRUE(registered) << error;
    for (int index = 0; index < static_cast<int>(engine.scenes().sceneCount()); ++index) {
        const auto name = engine.scenes().nameOfBuildIndex(index);
        ASSERT_TRUE(name);
        EXPECT_TRUE(engine.scenes().loadSceneNow(*name)) << *name;
        engine.frame(1.0f / 30.0f);
    }
    for (const std::string& prefab : stems(content / "prefabs", ".json")) {
        const auto loaded = assets.get<Prefab>(prefab);
        EXPECT_TRUE(loaded) << prefab << ": " << loaded.error();
    }
    // Weapon records name their sounds as text, asked for when the weapon is taken up.
    for (const std::string& weapon : stems(content / "weapons", ".json")) {
        SCOPED_TRACE(weapon);
        const auto loaded = assets.get<WeaponRecord>(weapon);
        ASSERT_TRUE(loaded) << loaded.error();
        const auto& record = *loaded;
        EXPECT_EQ(record->shotSound, weapon + "_shot") << "each weapon has a shot of its own";
        for (const std::string* sound : {&record->shotSound, &record->reloadSound, &record->emptySound}) {
            EXPECT_FALSE(sound->empty());
            (void)assets.get<AudioClip>(*sound);  // a clip that does not load is noted by the loader
        }
    }
    for (const auto& [name, why] : missing) ADD_FAILURE() << "'" << name << "' is named but does not load: " << why;
    for (const std::string& shipped : stems(content / "sounds", ".wav"))
        EXPECT_TRUE(asked.count(shipped)) << shipped << ".wav ships but nothing in the content plays it";
}

TEST_F(ContentSounds, InAMissionThePlayerHearsFromTheCamera) {
    ASSERT_TRUE(registered) << error;
    ASSERT_TRUE(engine.scenes().loadSceneNow(scenes::gamePlay));
    for (int i = 0; i < 5; ++i) engine.frame(1.0f / 30.0f);
    const AudioSystem* audio = engine.service<AudioSystem>();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->silentBackend(), nullptr);
    const GameObject* eyes = engine.world().findByPath("/Mission/Player/Eyes");
    ASSERT_NE(eyes, nullptr);
    const ListenerPose& ears = audio->silentBackend()->listener();
    EXPECT_NEAR(glm::distance(ears.position, eyes->position()), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(ears.forward, eyes->forward()), 1.0f, 1e-3f);
}

}  // namespace
}  // namespace aegis::game
