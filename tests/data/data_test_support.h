#pragma once
// What the data tests build scenes from: component types with fields of every kind, an asset kind,
// and an engine with the data services over a content folder of its own.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/data/scene_loader.h"
#include "tests/support/temp_folder.h"

namespace aegis::datatest {

enum class Team { Neutral, Blue, Red };

// A sound-like asset: every name loads except those starting with "missing".
struct Clip : Asset {};

// One field of every value kind.
struct Loadout : Component {
    bool armed = false;
    int rounds = 0;
    std::uint8_t grenades = 0;
    float accuracy = 0.0f;
    double range = 0.0;
    Team team = Team::Neutral;
    std::string callsign;
    glm::vec2 aim{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 tint{1.0f};
    glm::quat facing{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<int> magazines;
};

// References of every kind.
struct Links : Component {
    Ref<GameObject> target;
    Ref<Loadout> loadout;
    std::vector<Ref<GameObject>> route;
    std::shared_ptr<const Clip> clip;
    std::shared_ptr<const Prefab> spawn;
};

// Never registered: copies leave it out.
struct Unlisted : Component {};

void registerTestTypes(TypeRegistry& types);
void addClipLoader(AssetRegistry& assets);

// A fresh folder under the system temp folder, removed with everything in it afterwards.
class TempContent {
public:
    const std::filesystem::path& root() const { return folder_.path(); }
    // Writes `text` to `relative` below the folder (making folders as needed); its full path.
    std::filesystem::path write(const std::string& relative, const std::string& text) const;

private:
    ::aegis::testing::TempFolder folder_{"aegis-data"};
};

// An engine with the data services installed over a temp content folder, the test types registered.
class DataTest : public ::testing::Test {
protected:
    DataTest();

    SceneLoader loader() const { return SceneLoader(types_, assets_); }
    // The scene's roots, failing the test (and giving none) when it does not load.
    std::vector<std::unique_ptr<GameObject>> load(const std::string& sceneText);
    // The loaded scene adopted into the engine's world.
    void loadIntoWorld(const std::string& sceneText);
    GameObject& object(const std::string& path);

    TempContent content_;
    Engine engine_;
    TypeRegistry& types_;
    AssetRegistry& assets_;
};

}  // namespace aegis::datatest
