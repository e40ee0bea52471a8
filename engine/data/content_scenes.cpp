/*
 * Turns the content folder's scenes.json into scenes the engine can load. The manifest is read and
 * checked as a whole before the first scene is registered, so a bad entry leaves the engine with
 * none of them. Each scene gets two builders: one that builds it in a single call, and one that
 * makes a job advanced repeatedly against a deadline. Both look up the type and asset registries
 * when they run, not at registration, and hand failures back as an error in the result.
 */
#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/data/content_scenes.h"
#include "engine/data/json_file.h"
#include "engine/data/prefab_source.h"
#include "engine/data/scene_loader.h"

namespace aegis {
namespace {

struct ManifestScene {
    std::string name;
    int buildIndex = 0;
    std::string file;  // below the content folder
};

constexpr std::string_view manifestKeys[] = {"scenes"};
// Serves twice in readScene: as the list given to checkKeys and as the keys an entry must have, so
// a key added here becomes mandatory.
constexpr std::string_view sceneKeys[] = {"name", "buildIndex", "file"};

std::string lowerCase(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char may hold for bytes above 127.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// One entry of the list, or why it is bad.
Result<ManifestScene> readScene(const Json& entry, const std::filesystem::path& contentRoot) {
    if (!entry.is_object()) return Error{"expected a scene entry, got " + describeJson(entry)};
    if (auto keys = checkKeys(entry, sceneKeys); !keys) return Error{keys.error()};
    for (const std::string_view key : sceneKeys)
        if (!entry.contains(key)) return Error{"missing '" + std::string(key) + "'"};
    // Indexes the entry directly, so it relies on the loop above having found each key.
    const auto read = [&entry](const char* key, auto& value) {
        return detail::readArgument<std::decay_t<decltype(value)>>(entry[key], value).within(key);
    };
    ManifestScene out;
    // The braced list runs all three reads before the loop looks at them; the first failure in
    // list order is the one reported.
    for (const Status& done : {read("name", out.name), read("buildIndex", out.buildIndex), read("file", out.file)})
        if (!done) return Error{done.error()};
    if (out.name.empty()) return Error{"name: must not be empty"};
    if (out.buildIndex < 0) return Error{"buildIndex: must not be negative, got " + std::to_string(out.buildIndex)};
    // With an error code, a failing file system query yields false instead of throwing. An empty
    // file name ends here too, since the path is then the content folder itself.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(contentRoot / out.file, ec))
        return Error{"file '" + out.file + "' does not exist"};
    return out;
}

// Every scene of the manifest, checked as a whole, or why it is bad.
Result<std::vector<ManifestScene>> readManifest(const Json& document, const std::filesystem::path& contentRoot) {
    if (!document.is_object()) return Error{"expected an object with a \"scenes\" list, got " + describeJson(document)};
    if (auto keys = checkKeys(document, manifestKeys); !keys) return Error{keys.error()};
    const auto list = document.find("scenes");
    if (list == document.end() || !list->is_array()) return Error{"expected a \"scenes\" list"};
    std::vector<ManifestScene> scenes;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string item = "scenes item " + std::to_string(i);
        auto scene = readScene((*list)[i], contentRoot).within(item);
        if (!scene) return Error{scene.error()};
        // Compares with the entries already accepted, so the later of two clashing scenes is
        // blamed: "Menu" followed by "menu" fails at "scenes item 1". Gaps between build indexes
        // are accepted.
        for (const auto& earlier : scenes) {
            if (lowerCase(earlier.name) == lowerCase(scene->name))
                return Error{item + ": the name '" + scene->name + "' is taken by '" + earlier.name +
                             "' (letter case does not count)"};
            if (earlier.buildIndex == scene->buildIndex)
                return Error{item + ": build index " + std::to_string(scene->buildIndex) + " is taken by '" +
                             earlier.name + "'"};
        }
        scenes.push_back(std::move(scene).value());
    }
    return scenes;
}

SceneBuild loadWithServices(const Engine& engine, const std::filesystem::path& file) {
    const auto* types = engine.service<TypeRegistry>();
    auto* assets = engine.service<AssetRegistry>();
    if (!types || !assets) return Error{file.string() + ": the data services are not installed"};
    return SceneLoader(*types, *assets).loadSceneFile(file);
}

// A scene file built a piece at a time: the first frame reads it and counts its pieces, the
// following ones build it within their budget.
class PiecewiseSceneFile : public SceneBuildJob {
public:
    PiecewiseSceneFile(const Engine& engine, std::filesystem::path file) : engine_(engine), file_(std::move(file)) {}

    bool advance(Clock::time_point deadline) override {
        // A stored result means start() failed, so the job is over. The first call only prepares
        // and ignores the deadline; pieces run from the second call on.
        if (result_) return true;
        if (!build_) return start();
        pieces_.runUntil(deadline);
        return build_->done();
    }

    float progress() const override {
        if (result_) return 1.0f;
        // Zero before the first advance, and also for a scene without objects to count, which then
        // stays at 0 while it builds.
        if (total_ == 0) return 0.0f;
        // With 30 of 120 pieces done this gives 0.25; the cap holds it at 1 if more pieces run
        // than were counted.
        return std::min(1.0f, static_cast<float>(pieces_.piecesDone()) / static_cast<float>(total_));
    }

    // Call once, after advance() has returned true: before the first advance neither optional
    // holds a value, and a stored result is moved out.
    SceneBuild take() override {
        if (result_) return std::move(*result_);
        return build_->result();
    }

private:
    // Returns what advance() should: true when a failure has ended the job, false when there is a
    // build to run.
    bool start() {
        const auto* types = engine_.service<TypeRegistry>();
        auto* assets = engine_.service<AssetRegistry>();
        if (!types || !assets) {
            result_ = Error{file_.string() + ": the data services are not installed"};
            return true;
        }
        auto document = readJsonFile(file_);
        if (!document) {
            result_ = Error{document.error()};
            return true;
        }
        // Kept in a member because the build goes on reading the document in later calls.
        document_ = std::move(document).value();
        source_.emplace(*types, *assets);
        if (const auto objects = document_->find("objects");
            document_->is_object() && objects != document_->end() && objects->is_array())
            for (const Json& entry : *objects) total_ += source_->piecesOf(entry);
        // The build is given references to members, so the job must stay at one address while it
        // runs; the source that counted the pieces is passed on to it.
        build_.emplace(buildScenePiecewise(*types, *assets, *document_, file_.string(), pieces_, &*source_));
        pieces_.start(build_->handle());
        return false;
    }

    const Engine& engine_;
    std::filesystem::path file_;
    std::optional<Json> document_;
    std::optional<PrefabSource> source_;
    Pieces pieces_;
    std::size_t total_ = 0;
    std::optional<Piecewise<SceneBuild>> build_;  // last: it goes before what it reads
    std::optional<SceneBuild> result_;            // a failure before the build began
};

}  // namespace

Status registerContentScenes(Engine& engine, const std::filesystem::path& contentRoot) {
    const auto manifest = contentRoot / "scenes.json";
    const auto document = readJsonFile(manifest);
    if (!document) return document.status();
    const auto scenes = readManifest(*document, contentRoot).within(manifest.string());
    if (!scenes) return scenes.status();
    for (const auto& scene : *scenes) {
        // Read each time the scene loads, so a scene with an error never half-loads.
        const auto file = contentRoot / scene.file;
        // Both lambdas copy the path, which ends with this loop pass, but refer to the engine,
        // which must outlive them.
        engine.scenes().registerScene(
            scene.name, scene.buildIndex, [&engine, file] { return loadWithServices(engine, file); },
            [&engine, file] { return std::make_unique<PiecewiseSceneFile>(engine, file); });
    }
    return {};
}

}  // namespace aegis
