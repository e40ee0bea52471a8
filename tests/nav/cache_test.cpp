// The bake cache on disk: a level baked once is read back on its next load, and a file that
// cannot be trusted is baked again.
#include <fstream>
#include <iterator>
#include <map>

#include "engine/core/log.h"
#include "engine/nav/cache_folder.h"
#include "tests/nav/nav_fixture.h"

namespace aegis::testing {
namespace {

using CacheTest = NavTest;

// Stream buffer iterators copy the raw bytes without skipping whitespace. The extra parentheses
// around the first argument keep the line from being parsed as a function declaration. A file that
// cannot be opened gives an empty vector.
std::vector<char> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Truncating matters for the damages that shorten the file; otherwise the old tail would remain
// behind the new bytes.
void writeFile(const std::filesystem::path& file, const std::vector<char>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A wrong number of files is recorded as a failure without ending the test, so an empty path is
// returned when there is no file to name. The folder itself must exist, or the directory iterator
// throws.
std::filesystem::path onlyFileIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    EXPECT_EQ(files.size(), 1u);
    return files.empty() ? std::filesystem::path() : files.front();
}

TEST_F(CacheTest, TheSameLevelIsReadBackAndAChangedOneIsBakedAgain) {
    const TriangleSoup level = floorWithWall(10.0f, 6.0f);
    const NavBakeReport first = navigation.bake(level);
    EXPECT_EQ(first.source, NavBakeReport::Source::Baked);
    // The bytes are copied because the next bake replaces the mesh, and the cached tile is
    // compared with the first one below.
    const std::vector<unsigned char> baked(navigation.meshData().begin(), navigation.meshData().end());

    Log::clear();
    const NavBakeReport second = navigation.bake(level);
    EXPECT_TRUE(second.fromCache());
    EXPECT_TRUE(Log::contains("read from cache"));
    EXPECT_EQ(second.key, first.key);
    EXPECT_EQ(second.polygonCount, first.polygonCount);
    EXPECT_TRUE(std::equal(baked.begin(), baked.end(), navigation.meshData().begin(), navigation.meshData().end()));

    // Anything the mesh depends on changes the key: the geometry, and each bake setting.
    TriangleSoup moved = level;
    moved.vertices.back().x += 0.5f;
    EXPECT_EQ(navigation.bake(moved).source, NavBakeReport::Source::Baked);
    NavBakeSettings wider;
    wider.agentRadius = 0.6f;
    navigation.setBakeSettings(wider);
    // This geometry is already in the cache for the default radius, so a new bake shows that the
    // settings are part of the key and not only the triangles.
    EXPECT_EQ(navigation.bake(level).source, NavBakeReport::Source::Baked);
}

TEST_F(CacheTest, AnUntrustworthyFileIsIgnoredAndBakedAgain) {
    const TriangleSoup level = floorWithWall(10.0f, 6.0f);
    TriangleSoup other = floorSoup(8.0f);
    // The bake of an 8 m floor supplies a file that is well formed but belongs to another level.
    // It is kept in memory and the folder is removed, so that onlyFileIn later finds a single
    // file.
    navigation.bake(other);
    const std::vector<char> otherFile = readFile(onlyFileIn(cache.path()));
    std::filesystem::remove_all(cache.path());

    using Damage = std::function<void(std::vector<char>&)>;
    // Each entry edits the file's bytes in place. They cover the payload, the length, the header
    // and its version, and a whole file that is intact but was made for a different level.
    const std::map<std::string, Damage> damages = {
        {"a payload byte flipped", [](std::vector<char>& f) { f[f.size() / 2] ^= 0x5a; }},
        {"cut short", [](std::vector<char>& f) { f.resize(f.size() - 7); }},
        {"cut inside the header", [](std::vector<char>& f) { f.resize(10); }},
        {"empty", [](std::vector<char>& f) { f.clear(); }},
        {"another file format", [](std::vector<char>& f) { f[0] = 'X'; }},
        {"a later format version", [](std::vector<char>& f) { f[8] += 1; }},
        {"the bake of other geometry", [&otherFile](std::vector<char>& f) { f = otherFile; }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        const NavBakeReport baked = navigation.bake(level);
        const std::filesystem::path file = onlyFileIn(cache.path());
        std::vector<char> bytes = readFile(file);
        damage(bytes);
        // The damaged bytes go back under the same name, so the next bake of this level finds them
        // where it expects its own file.
        writeFile(file, bytes);

        Log::clear();
        const NavBakeReport again = navigation.bake(level);
        EXPECT_EQ(again.source, NavBakeReport::Source::Baked);
        // The rebuilt mesh has to match the one baked before the damage, not just exist.
        EXPECT_EQ(again.polygonCount, baked.polygonCount);
        EXPECT_TRUE(Log::contains("ignored")) << "the log says the file was not used";
        EXPECT_EQ(navigation.calculatePath({-4, 0, 0}, {4, 0, 0}).status, NavPathStatus::Complete);
        // The file was written anew and is good for the next load.
        EXPECT_TRUE(navigation.bake(level).fromCache());
        // The next round must start without a cached file, so that its first bake writes a fresh
        // one to damage.
        std::filesystem::remove_all(cache.path());
    }
}

TEST_F(CacheTest, WithoutAFolderNothingIsKept) {
    navigation.setCacheFolder({});
    const TriangleSoup level = floorSoup(10.0f);
    EXPECT_EQ(navigation.bake(level).source, NavBakeReport::Source::Baked);
    // The second bake is the telling one: had the first kept anything, this one would come from
    // the cache.
    EXPECT_EQ(navigation.bake(level).source, NavBakeReport::Source::Baked);
    EXPECT_TRUE(std::filesystem::is_empty(cache.path())) << "nothing was written to the old cache folder";
}

// The environment is passed in as a lookup function, so the cases do not depend on the variables
// of the machine that runs them.
TEST(NavCacheFolder, FollowsTheXdgRules) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        const char* name;
        Env env;
        std::filesystem::path expected;
    } cases[] = {
        {"cache home",
         {{"XDG_CACHE_HOME", "/var/cache/u"}, {"HOME", "/home/u"}},
         "/var/cache/u/operation-aegis/navmesh"},
        {"relative cache home is ignored",
         {{"XDG_CACHE_HOME", "cache"}, {"HOME", "/home/u"}},
         "/home/u/.cache/operation-aegis/navmesh"},
        {"empty cache home is ignored",
         {{"XDG_CACHE_HOME", ""}, {"HOME", "/home/u"}},
         "/home/u/.cache/operation-aegis/navmesh"},
        {"nowhere to keep it", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lookup = [&c](std::string_view name) -> std::optional<std::string> {
            const auto it = c.env.find(std::string(name));
            // The optional type is spelled out because nullopt and a plain string have no common
            // type for the conditional. A variable set to nothing comes back as an empty string,
            // which is different from one that is not set.
            return it == c.env.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        EXPECT_EQ(defaultNavCacheFolder(lookup), c.expected);
    }
}

}  // namespace
}  // namespace aegis::testing
