// The JSON readers on arbitrary text: the same bytes as a scene, as a prefab, as an animation clip
// and as an animator controller, read against the game's real component types and content. Each
// gives a result or an error, never a crash.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/game_session.h"
#include "engine/anim/clip_loader.h"
#include "engine/anim/controller_loader.h"
#include "engine/anim/register_animation.h"
#include "engine/core/log.h"
#include "engine/data/asset_registry.h"
#include "engine/data/json_file.h"
#include "engine/data/scene_loader.h"

namespace {

struct Readers {
    std::unique_ptr<aegis::app::GameSession> session;
    std::filesystem::path animRoot;
};
Readers* readers = nullptr;

void writeFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    aegis::Log::setEcho(false);
    readers = new Readers;  // lives for the whole run, as the fuzzer does
    aegis::app::SessionConfig config;
    config.contentRoot = aegis::app::defaultContentRoot();
    readers->session = std::make_unique<aegis::app::GameSession>(config);
    readers->animRoot = std::filesystem::temp_directory_path() / ("aegis-fuzz-anim-" + std::to_string(::getpid()));
    std::filesystem::create_directories(readers->animRoot / "anim" / "clips");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto document = aegis::parseJson(text, "fuzz")) {
        aegis::Engine& engine = readers->session->engine();
        aegis::AssetRegistry& assets = *engine.service<aegis::AssetRegistry>();
        const aegis::SceneLoader loader(readers->session->types(), assets);
        (void)loader.loadScene(*document, "fuzz scene");
        (void)loader.buildPrefab(*document, "fuzz prefab");
    }
    writeFile(readers->animRoot / "anim" / "clips" / "fuzz.json", data, size);
    writeFile(readers->animRoot / "anim" / "fuzz.json", data, size);
    (void)aegis::loadAnimationClip(readers->animRoot, "fuzz");
    aegis::AssetRegistry animAssets(readers->animRoot);
    aegis::registerAnimationAssets(animAssets);
    (void)aegis::loadAnimatorController(animAssets, "fuzz");
    aegis::Log::clear();
    return 0;
}
