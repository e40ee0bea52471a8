// How long a large scene takes to load: a document of 5,000 objects three levels deep, every one
// with a component of a few fields and every other one with references, read by the scene loader
// and adopted into a world.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/data/scene_loader.h"

namespace {

using namespace aegis;

// One field each of int, float, string and vector, so that loading a Squad takes the reader
// through four kinds of value.
struct Squad : Component {
    int members = 0;
    float morale = 0.0f;
    std::string callsign;
    glm::vec3 rally{0.0f};
};

// Holds references instead of plain values: to an object, to a component on an object, and a list
// of objects. In the document each is written as a path string.
struct Orders : Component {
    Ref<GameObject> leader;
    Ref<Squad> squad;
    std::vector<Ref<GameObject>> route;
};

// The type and field names given here have to match the keys objectEntry writes; a rename on one
// side needs the same on the other.
void registerTypes(TypeRegistry& types) {
    types.add<Squad>("Squad")
        .field("members", &Squad::members)
        .field("morale", &Squad::morale)
        .field("callsign", &Squad::callsign)
        .field("rally", &Squad::rally);
    types.add<Orders>("Orders")
        .field("leader", &Orders::leader)
        .field("squad", &Orders::squad)
        .field("route", &Orders::route);
}

// The fixed paths in objectEntry need at least two roots, one child per root and four
// grandchildren per child, or /Root1/Child0/Member3 names nothing.
constexpr int rootCount = 40;
constexpr int childrenPerRoot = 4;
constexpr int grandchildrenPerChild = 30;  // 40 + 160 + 4,800 = 5,000 objects

// Values derive from `index`, so each run builds the same document: index 125, which is Root1,
// gets position (6, 0, 0), 5 members and callsign Unit125.
Json objectEntry(const std::string& name, int index, bool withOrders) {
    Json entry = {{"name", name}, {"position", {index % 7, 0, index % 5}}};
    entry["components"] = Json::array();
    entry["components"].push_back({{"type", "Squad"},
                                   {"fields",
                                    {{"members", index % 12},
                                     {"morale", 0.5},
                                     {"callsign", "Unit" + std::to_string(index)},
                                     {"rally", {1, 2, 3}}}}});
    // The squad path names an object, Root0, which can serve a Squad reference because every entry
    // carries a Squad.
    if (withOrders)
        entry["components"].push_back(
            {{"type", "Orders"},
             {"fields",
              {{"leader", ".."}, {"squad", "/Root0"}, {"route", {".", "/Root1/Child0/Member3", "/Root1/Child0"}}}}});
    return entry;
}

// Numbers objects depth first, parent before children, so one root's subtree takes 1 + 4 * 31 =
// 125 indices. Names repeat under different parents; only the full path tells them apart.
Json generateScene() {
    Json objects = Json::array();
    int index = 0;
    for (int r = 0; r < rootCount; ++r) {
        // Roots get no Orders, as their leader path ".." needs a parent.
        Json root = objectEntry("Root" + std::to_string(r), index++, false);
        root["children"] = Json::array();
        for (int c = 0; c < childrenPerRoot; ++c) {
            Json child = objectEntry("Child" + std::to_string(c), index++, true);
            child["children"] = Json::array();
            for (int g = 0; g < grandchildrenPerChild; ++g)
                child["children"].push_back(objectEntry("Member" + std::to_string(g), index++, g % 2 == 0));
            root["children"].push_back(std::move(child));
        }
        objects.push_back(std::move(root));
    }
    return {{"objects", std::move(objects)}};
}

void BM_LoadAndAdoptScene(benchmark::State& state) {
    TypeRegistry types;
    registerTypes(types);
    AssetRegistry assets{"."};
    const SceneLoader loader(types, assets);
    // Built once, ahead of the loop, so generating the JSON is not timed.
    const Json document = generateScene();
    Engine engine;

    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SceneBuild build = loader.loadScene(document, "generated");
        if (!build.error().empty()) {
            state.SkipWithError(build.error().c_str());
            break;
        }
        // Adoption moves each root out of the build and counts towards the measured time.
        for (auto& root : *build) engine.world().adopt(std::move(root));
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());

        // Read before the clear below, which would otherwise leave nothing to count.
        state.counters["objects"] = static_cast<double>(engine.world().objectCount());
        engine.world().clear();  // outside the measured time: only loading counts
    }
}
BENCHMARK(BM_LoadAndAdoptScene)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
