// What the bake cache trusts: only files signed with the game's own key, and only tiles whose
// every count and index checks out, however the file got there; and a path that cannot be read
// (a folder, a FIFO, a failing read) is reported, removed and baked again, never an abort.
#include <sys/stat.h>

#include <cstddef>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <random>

#include <recastnavigation/DetourNavMesh.h>

#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "engine/nav/cache_key.h"
#include "engine/nav/detail/nav_cache.h"
#include "engine/nav/detail/tile_check.h"
#include "tests/nav/nav_fixture.h"

namespace aegis::testing {
namespace {

namespace fs = std::filesystem;

// The helpers share state through bakeKey and the key file. bakedTile() must run first, because it
// records the key under which plantSigned() stores a tile; expectRefusedAndBakedAgain() then loads
// the level with that planted file in place.
class CacheTrustTest : public NavTest {
protected:
    // Members are initialised before the constructor's body runs, so keyFile is ready here
    // although it is declared further down.
    CacheTrustTest() { navigation.setCacheKeyFile(keyFile); }

    // Bakes the level once and returns its tile as Detour holds it.
    std::vector<unsigned char> bakedTile() {
        const NavBakeReport report = navigation.bake(level);
        EXPECT_EQ(report.source, NavBakeReport::Source::Baked);
        bakeKey = report.key;
        return {navigation.meshData().begin(), navigation.meshData().end()};
    }
    // This reads the same key file as the navigation service. A tile signed with it passes the
    // signature check, so a refusal has to come from the checks on the tile's contents.
    NavCacheKey gameKey() {
        std::string error;
        const auto key = loadOrCreateNavCacheKey(keyFile, error);
        EXPECT_TRUE(key.has_value()) << error;
        return key.value_or(NavCacheKey{});
    }
    // Puts a tile in the cache exactly as the game would have written it.
    void plantSigned(const std::vector<unsigned char>& tile) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(NavMeshCache(cache.path(), gameKey()).store(bakeKey, tile), "");
    }
    // The next load of the level does not crash, bakes afresh and leaves a path across it.
    void expectRefusedAndBakedAgain() {
        // The log is cleared first so that the word looked for below comes from this load and not
        // from an earlier round.
        Log::clear();
        const NavBakeReport again = navigation.bake(level);
        EXPECT_EQ(again.source, NavBakeReport::Source::Baked);
        EXPECT_TRUE(Log::contains("ignored")) << (Log::lines().empty() ? "" : Log::lines().front());
        EXPECT_EQ(navigation.calculatePath({-4, 0, 0}, {4, 0, 0}).status, NavPathStatus::Complete);
    }

    const TriangleSoup level = floorWithWall(10.0f, 6.0f);
    // The path is built from the fixture's cache folder, which exists by now because the base
    // class is constructed first.
    const fs::path keyFile = cache.path() / "keys" / "navmesh.key";
    std::uint64_t bakeKey = 0;
};

TEST_F(CacheTrustTest, OnlyFilesSignedWithTheGamesKeyAreRead) {
    const std::vector<unsigned char> tile = bakedTile();
    EXPECT_TRUE(navigation.bake(level).fromCache());

    // The same tile, correctly framed, signed with a key that is not the game's.
    NavCacheKey otherKey = gameKey();
    // One flipped bit is enough to make a different key while its length stays right.
    otherKey[0] ^= 1;
    // Storing under the same bake key replaces the game's own file, so the next load meets this
    // one.
    ASSERT_EQ(NavMeshCache(cache.path(), otherKey).store(bakeKey, tile), "");
    expectRefusedAndBakedAgain();
    // The helper clears the log only at its start, so the reason for the refusal can still be read
    // here.
    EXPECT_TRUE(Log::contains("not written by this game"));
    EXPECT_TRUE(navigation.bake(level).fromCache()) << "the file was written anew with the game's key";

    // Another run with the same key file trusts the file; a run with a key of its own does not.
    {
        Engine second;
        NavigationService& again =
            installNavigation(second, NavigationSettings{NavBakeSettings{}, cache.path(), keyFile});
        EXPECT_TRUE(again.bake(level).fromCache());
    }
    {
        Engine third;
        // The cache folder is the same but no key file is named, so this run's key does not match
        // the signature on the file.
        NavigationService& again = installNavigation(third, NavigationSettings{NavBakeSettings{}, cache.path(), {}});
        EXPECT_EQ(again.bake(level).source, NavBakeReport::Source::Baked);
    }
}

TEST_F(CacheTrustTest, TheKeyIsMadeOnceReadableByItsOwnerOnlyAndAWrongOneIsReplaced) {
    const NavCacheKey first = gameKey();
    struct stat info {};
    ASSERT_EQ(::stat(keyFile.c_str(), &info), 0);
    // The mask keeps only the permission bits; 0600 is read and write for the owner and nothing
    // for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 32);
    // The second call must read the stored key. Making a new one each time would invalidate the
    // files signed before.
    EXPECT_EQ(gameKey(), first);

    { std::ofstream(keyFile, std::ios::binary | std::ios::trunc) << "short"; }
    const NavCacheKey replaced = gameKey();
    // Five bytes cannot be a 32-byte key, so the file is replaced by a newly made key and not
    // padded or rejected for good.
    EXPECT_NE(replaced, first);
    EXPECT_EQ(fs::file_size(keyFile), 32u);

    // A key that can be neither read nor made turns the cache off for the run, with one line.
    fs::remove(keyFile);
    // A folder with the key file's name can be neither read as a key nor overwritten by one.
    fs::create_directory(keyFile);
    std::string error;
    EXPECT_FALSE(loadOrCreateNavCacheKey(keyFile, error).has_value());
    EXPECT_NE(error.find(keyFile.string()), std::string::npos) << error;
    Engine other;
    NavigationService& off =
        installNavigation(other, NavigationSettings{NavBakeSettings{}, cache.path() / "off", keyFile});
    // The log is cleared after the installation, so the line expected below has to come from the
    // bakes.
    Log::clear();
    EXPECT_EQ(off.bake(level).source, NavBakeReport::Source::Baked);
    EXPECT_EQ(off.bake(level).source, NavBakeReport::Source::Baked);
    EXPECT_TRUE(Log::contains("Navigation cache off for this run"));
    // With the cache off, not even its folder is created.
    EXPECT_FALSE(fs::exists(cache.path() / "off"));
}

// Offsets of the header's counts, where a crafted tile lies about its sections.
struct CountField {
    const char* name;
    std::size_t offset;
};
// Taking the offsets from Detour's own struct keeps this table right if the layout of the header
// changes.
const CountField countFields[] = {
    {"polyCount", offsetof(dtMeshHeader, polyCount)},
    {"vertCount", offsetof(dtMeshHeader, vertCount)},
    {"maxLinkCount", offsetof(dtMeshHeader, maxLinkCount)},
    {"detailMeshCount", offsetof(dtMeshHeader, detailMeshCount)},
    {"detailVertCount", offsetof(dtMeshHeader, detailVertCount)},
    {"detailTriCount", offsetof(dtMeshHeader, detailTriCount)},
    {"bvNodeCount", offsetof(dtMeshHeader, bvNodeCount)},
    {"offMeshConCount", offsetof(dtMeshHeader, offMeshConCount)},
    {"offMeshBase", offsetof(dtMeshHeader, offMeshBase)},
    {"x", offsetof(dtMeshHeader, x)},
    {"y", offsetof(dtMeshHeader, y)},
    {"layer", offsetof(dtMeshHeader, layer)},
};

// The value is copied with memcpy because the offset into a byte vector need not be aligned for an
// int. Nothing is bounds-checked: the caller must leave room for a whole int at the offset.
int intAt(const std::vector<unsigned char>& tile, std::size_t offset) {
    int value = 0;
    std::memcpy(&value, tile.data() + offset, sizeof value);
    return value;
}
void setIntAt(std::vector<unsigned char>& tile, std::size_t offset, int value) {
    std::memcpy(tile.data() + offset, &value, sizeof value);
}

TEST_F(CacheTrustTest, ASignedTileWhoseHeaderLiesIsRefusedBeforeDetourSeesIt) {
    const std::vector<unsigned char> good = bakedTile();
    // The untouched tile has to pass, or the refusals below would prove nothing about the altered
    // field.
    ASSERT_EQ(checkDetourTile(good), "");
    for (const CountField& field : countFields) {
        const int real = intAt(good, field.offset);
        // The values cover a negative count, one off in each direction, a plausible but wrong
        // size, and extremes that overflow when multiplied by an element size: 0x40000000 times 4
        // is 0 in 32 bits. The last is the smallest int, written as a subtraction because its
        // positive counterpart does not fit an int.
        for (const int lie : {-1, real + 1, real - 1, real * 2 + 7, 0x7fffffff, 0x40000000, -0x7fffffff - 1}) {
            // A lie that happens to equal the real value would leave the tile valid and fail the
            // test wrongly.
            if (lie == real) continue;
            SCOPED_TRACE(std::string(field.name) + " = " + std::to_string(lie) + " (really " + std::to_string(real) +
                         ")");
            std::vector<unsigned char> crafted = good;
            setIntAt(crafted, field.offset, lie);
            // The check is called directly first, then through a whole load, so that a checker
            // which works but is not used would be noticed.
            EXPECT_NE(checkDetourTile(crafted), "");
            plantSigned(crafted);
            expectRefusedAndBakedAgain();
        }
    }
}

TEST_F(CacheTrustTest, ASignedTileWithIndicesOutsideItsSectionsIsRefused) {
    const std::vector<unsigned char> good = bakedTile();
    dtMeshHeader header;
    std::memcpy(&header, good.data(), sizeof header);
    // Rounds a size up to a multiple of four, as Detour aligns its sections: 13 becomes 16 and 12
    // stays 12.
    const auto align4 = [](std::size_t n) { return (n + 3) & ~std::size_t{3}; };
    // The offsets add up the sections in the order Detour lays them out: header, vertices of three
    // floats, polygons, links, detail meshes, detail vertices, detail triangles of four bytes,
    // then the bounding volume tree.
    const std::size_t polys = align4(sizeof(dtMeshHeader)) + align4(12u * header.vertCount);
    const std::size_t details =
        polys + align4(sizeof(dtPoly) * header.polyCount) + align4(sizeof(dtLink) * header.maxLinkCount);
    const std::size_t tris =
        details + align4(sizeof(dtPolyDetail) * header.detailMeshCount) + align4(12u * header.detailVertCount);
    const std::size_t bvTree = tris + align4(4u * header.detailTriCount);
    // Two of the crafts write into the first tree node and need one to be there. In a node, a
    // value of zero or more names a polygon, and a negative one says how many nodes to skip.
    ASSERT_GT(header.bvNodeCount, 0);

    using Craft = std::function<void(std::vector<unsigned char>&)>;
    const std::pair<const char*, Craft> crafts[] = {
        {"a polygon corner past the vertices", [&](auto& t) { setIntAt(t, polys + offsetof(dtPoly, verts), 0xfffe); }},
        {"a neighbour past the polygons",
         [&](auto& t) {
             // Detour stores a neighbour as its index plus one, with zero for none, so polyCount
             // itself still names the last polygon and five more is past the end.
             const unsigned short n = static_cast<unsigned short>(header.polyCount + 5);
             std::memcpy(t.data() + polys + offsetof(dtPoly, neis), &n, sizeof n);
         }},
        {"a polygon with too many corners", [&](auto& t) { t[polys + offsetof(dtPoly, vertCount)] = 200; }},
        {"a detail mesh past its vertices",
         [&](auto& t) { setIntAt(t, details + offsetof(dtPolyDetail, vertBase), 0x7ffffff0); }},
        {"a detail triangle naming a missing vertex", [&](auto& t) { t[tris] = 250; }},
        {"a tree leaf past the polygons",
         [&](auto& t) { setIntAt(t, bvTree + offsetof(dtBVNode, i), header.polyCount + 100); }},
        {"a tree skip past the end", [&](auto& t) { setIntAt(t, bvTree + offsetof(dtBVNode, i), -0x7fffffff); }},
        {"bounds that are not a number",
         [&](auto& t) {
             // Comparisons with NaN are false, so a check that only asks whether the minimum
             // exceeds the maximum would let this through.
             const float nan = std::numeric_limits<float>::quiet_NaN();
             std::memcpy(t.data() + offsetof(dtMeshHeader, bmax), &nan, sizeof nan);
         }},
    };
    for (const auto& [name, craft] : crafts) {
        SCOPED_TRACE(name);
        std::vector<unsigned char> crafted = good;
        craft(crafted);
        EXPECT_NE(checkDetourTile(crafted), "");
        plantSigned(crafted);
        expectRefusedAndBakedAgain();
    }
}

TEST_F(CacheTrustTest, RandomDamageToASignedTileNeverCrashesALoadOrAQuery) {
    const std::vector<unsigned char> good = bakedTile();
    // The seed is fixed, so each run applies the same damage and a failure can be repeated.
    std::mt19937 random(20261225);
    for (int round = 0; round < 200; ++round) {
        std::vector<unsigned char> crafted = good;
        const int flips = 1 + static_cast<int>(random() % 4);
        // Each pass flips a single bit somewhere in the tile. Up to four are flipped, and hitting
        // the same bit twice undoes it.
        for (int i = 0; i < flips; ++i)
            crafted[random() % crafted.size()] ^= static_cast<unsigned char>(1u << (random() % 8));
        // The tile is signed after the damage, so the signature matches and only the checks on the
        // contents stand between these bytes and Detour.
        plantSigned(crafted);
        const NavBakeReport report = navigation.bake(level);
        // Harmless damage (a height nudged) may load; either way the mesh answers questions.
        EXPECT_NE(report.source, NavBakeReport::Source::Failed);
        // The results are ignored on purpose: damage that passes the checks may change the
        // answers, and what is tested is that the queries return.
        navigation.calculatePath({-4, 0, 0}, {4, 0, 0});
        navigation.raycast({-4, 0, -3}, {4, 0, 3});
        navigation.samplePosition({1, 0, 1}, 2.0f);
    }
}

TEST_F(CacheTrustTest, APathThatCannotBeReadIsReportedRemovedAndBakedAgain) {
    bakedTile();
    const fs::path file = NavMeshCache(cache.path(), gameKey()).fileFor(bakeKey);
    // Opening a FIFO for reading normally blocks until a writer appears, so a careless load would
    // hang. The link to /proc/self/mem can be opened, but reading from its start fails, which
    // stands in for a bad disk.
    struct Case {
        const char* name;
        void (*place)(const fs::path& file);
    } cases[] = {
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }},
        {"a FIFO with no writer", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }},
        {"a file whose read fails", [](const fs::path& f) { fs::create_symlink("/proc/self/mem", f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The name has to be free before something else can be created there. What is removed is
        // the regular file left by the bake before.
        fs::remove(file);
        c.place(file);
        expectRefusedAndBakedAgain();
        // The status is taken without following links. Otherwise a symlink left in place would
        // pass, since /proc/self/mem itself counts as a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << "the bake took the place of what was there";
        EXPECT_TRUE(navigation.bake(level).fromCache());
    }
}

}  // namespace
}  // namespace aegis::testing
