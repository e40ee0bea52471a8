/*
 * Sets up the engine, the registered types and the asset loader that the data tests share, and
 * turns scene text into objects. Text is parsed, built into detached roots by the scene loader,
 * and adopted into the world if the test wants it there. A scene that does not load fails the test
 * but lets it run on with no roots.
 */
#include "tests/data/data_test_support.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

#include "engine/data/data_services.h"
#include "engine/data/json_file.h"

namespace aegis::datatest {

void registerTestTypes(TypeRegistry& types) {
    types.add<Loadout>("Loadout")
        .field("armed", &Loadout::armed)
        .field("rounds", &Loadout::rounds)
        .field("grenades", &Loadout::grenades)
        .field("accuracy", &Loadout::accuracy)
        .field("range", &Loadout::range)
        .field("team", &Loadout::team)
        .field("callsign", &Loadout::callsign)
        .field("aim", &Loadout::aim)
        .field("offset", &Loadout::offset)
        .field("tint", &Loadout::tint)
        .field("facing", &Loadout::facing)
        .field("magazines", &Loadout::magazines);
    types.add<Links>("Links")
        .field("target", &Links::target)
        .field("loadout", &Links::loadout)
        .field("route", &Links::route)
        .field("clip", &Links::clip)
        .field("spawn", &Links::spawn);
}

void addClipLoader(AssetRegistry& assets) {
    assets.setLoader<Clip>([](const std::string& name, AssetRegistry&) -> Result<std::shared_ptr<Clip>> {
        // No file is read for a clip: a name is enough, so scenes can refer to sounds that are
        // nowhere in the content folder.
        if (name.starts_with("missing")) return Error{"no clip named '" + name + "'"};
        auto clip = std::make_shared<Clip>();
        clip->setAssetName(name);
        return clip;
    });
}

std::filesystem::path TempContent::write(const std::string& relative, const std::string& text) const {
    const auto file = root() / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned. An existing file is overwritten.
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

// Members initialise in the order they are declared, so the services are installed for types_
// before assets_ fetches its registry from the engine. Swapping the two declarations would ask for
// a service that is not installed yet.
DataTest::DataTest()
    : types_(installDataServices(engine_, content_.root())), assets_(*engine_.service<AssetRegistry>()) {
    registerTestTypes(types_);
    addClipLoader(assets_);
}

std::vector<std::unique_ptr<GameObject>> DataTest::load(const std::string& sceneText) {
    const auto document = parseJson(sceneText, "test scene");
    if (!document) {
        ADD_FAILURE() << document.error();
        return {};
    }
    SceneBuild build = loader().loadScene(*document, "test scene");
    if (!build) {
        ADD_FAILURE() << build.error();
        return {};
    }
    return std::move(build).value();
}

void DataTest::loadIntoWorld(const std::string& sceneText) {
    for (auto& root : load(sceneText)) engine_.world().adopt(std::move(root));
}

GameObject& DataTest::object(const std::string& path) {
    GameObject* found = engine_.world().findByPath(path);
    // Throwing ends the test with the missing path in its message, so callers can use the
    // reference without a check.
    if (!found) throw std::runtime_error("no object at " + path);
    return *found;
}

}  // namespace aegis::datatest
