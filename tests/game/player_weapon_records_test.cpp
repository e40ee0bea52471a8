/*
 * Checks weapon records from file to hand: the shipped ones, the errors for bad ones, the
 * defaults, a write and read back, and the fallback for a record that fails to load. Tests on the
 * player range fixture read the game's own content folder through its asset registry. Tests of
 * single record files need no engine: they write JSON into a temporary folder and load it through
 * a registry rooted there, or pass JSON straight from the writer to the parser. Loading gives a
 * result that holds either a record or an error text, so it is checked before the record is used.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/data/record_type.h"
#include "tests/game/player_test_range.h"
#include "tests/support/temp_folder.h"

namespace aegis::game::testing {
namespace {

using WeaponRecords = PlayerRange;

TEST_F(WeaponRecords, ShippedWeaponsLoadWithTheirCharacter) {
    struct Case {
        const char* record;
        const char* weaponName;
        bool automatic;
        int pellets;
        // True when the record's zoomFieldOfView is above 0. A value of 0 stands for a weapon that
        // cannot zoom, as with the shotgun.
        bool zooms;
    };
    const Case cases[] = {
        {"pistol", "Pistol", false, 1, true},
        {"smg", "SMG", true, 1, true},
        {"assault_rifle", "AssaultRifle", true, 1, true},
        {"shotgun", "Shotgun", false, 8, false},
        {"sniper_rifle", "SniperRifle", false, 1, true},
        {"lmg", "LMG", true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        const auto loaded = assets.get<WeaponRecord>(c.record);
        // Stops the test with the loader's own message, because the lines below dereference the
        // result.
        ASSERT_TRUE(loaded) << loaded.error();
        const auto& record = *loaded;
        EXPECT_EQ(record->weaponName, c.weaponName);
        EXPECT_EQ(record->automatic, c.automatic);
        EXPECT_EQ(record->pellets, c.pellets);
        EXPECT_EQ(record->zoomFieldOfView > 0.0f, c.zooms);
        EXPECT_GT(record->damage, 0.0f);
        EXPECT_GE(record->magazineSize, 1);
        // Every weapon is heard: its shot, reload and empty click are sounds the game ships.
        for (const std::string* sound : {&record->shotSound, &record->reloadSound, &record->emptySound}) {
            EXPECT_FALSE(sound->empty());
            EXPECT_TRUE(std::filesystem::exists(assets.contentRoot() / "sounds" / (*sound + ".wav"))) << *sound;
        }
        // And seen: its own first-person model, shipped as a prefab.
        EXPECT_EQ(record->viewModel, std::string("weapons/") + c.record);
        // The record's key fixes both names: "pistol" must have the view model "weapons/pistol",
        // which is the file prefabs/weapons/pistol.json under the content root.
        EXPECT_TRUE(std::filesystem::exists(assets.contentRoot() / "prefabs" / (record->viewModel + ".json")));
    }
    // The sniper zooms deepest of all.
    const float sniperZoom = assets.get<WeaponRecord>("sniper_rifle").value()->zoomFieldOfView;
    // A narrower field of view is a deeper zoom, so the sniper must have the smallest number. The
    // shotgun is left out because its 0 means no zoom and would count as smaller still.
    for (const char* other : {"pistol", "smg", "assault_rifle", "lmg"})
        EXPECT_LT(sniperZoom, assets.get<WeaponRecord>(other).value()->zoomFieldOfView) << other;
}

// The six weapons are each chosen for something: no two share a damage, magazine, rate of fire,
// spread, zoom or reload time.
TEST_F(WeaponRecords, NoTwoShippedWeaponsShareAFigure) {
    const char* names[] = {"pistol", "smg", "assault_rifle", "shotgun", "sniper_rifle", "lmg"};
    struct Figure {
        const char* label;
        // A pointer to member, so one loop can compare the same figure in two records. It fits
        // float members; magazineSize is compared by a line of its own.
        float WeaponRecord::*value;
    };
    const Figure figures[] = {{"damage", &WeaponRecord::damage},
                              {"fireInterval", &WeaponRecord::fireInterval},
                              {"reloadTime", &WeaponRecord::reloadTime},
                              {"spread", &WeaponRecord::spread},
                              {"zoomFieldOfView", &WeaponRecord::zoomFieldOfView}};
    // Starting b at a + 1 meets each pair once and never sets a weapon against itself: six names
    // give 15 pairs.
    for (std::size_t a = 0; a < std::size(names); ++a)
        for (std::size_t b = a + 1; b < std::size(names); ++b) {
            SCOPED_TRACE(std::string(names[a]) + " and " + names[b]);
            const auto firstLoaded = assets.get<WeaponRecord>(names[a]);
            const auto secondLoaded = assets.get<WeaponRecord>(names[b]);
            ASSERT_TRUE(firstLoaded && secondLoaded);
            const auto& first = *firstLoaded;
            const auto& second = *secondLoaded;
            // The comparison is exact, so the smallest difference passes. Zero counts as a figure
            // too: a second weapon with no zoom, or two with no spread, would fail here.
            for (const Figure& f : figures) EXPECT_NE((*first).*f.value, (*second).*f.value) << f.label;
            EXPECT_NE(first->magazineSize, second->magazineSize) << "magazineSize";
        }
}

// A content folder of its own, holding whatever record files a case writes.
class RecordFolder {
public:
    // Records are looked up in a "weapons" folder below the registry's root, so it must exist
    // before write() opens a file in it. folder_ is already built when this body runs, which makes
    // root() usable here.
    RecordFolder() { std::filesystem::create_directories(root() / "weapons"); }

    void write(const std::string& name, const std::string& text) const {
        // The stream is a temporary that closes at the end of the statement, so the text is
        // flushed before a registry reads the file.
        std::ofstream(root() / "weapons" / (name + ".json")) << text;
    }
    const std::filesystem::path& root() const { return folder_.path(); }

private:
    ::aegis::testing::TempFolder folder_{"aegis-weapons"};
};

TEST(WeaponRecordFiles, BadRecordsAreErrorsNamingTheFileAndTheFault) {
    struct Case {
        const char* label;
        const char* text;   // null: no file at all
        const char* fault;  // what the error must mention
    };
    // Each text carries one fault, so the error can only be about that. The records meant to fail
    // on another key all have a weaponName, since a missing name is an error in itself.
    const Case cases[] = {
        {"missing file", nullptr, "bad"},
        {"not json", "{ \"weaponName\": ", "bad.json"},
        {"not an object", "[1, 2]", "JSON object"},
        {"no name", R"({"damage": 10})", "weaponName"},
        {"misspelt key", R"({"weaponName": "X", "damgae": 10})", "damgae"},
        {"wrong type", R"({"weaponName": "X", "automatic": "yes"})", "automatic"},
        {"empty magazine", R"({"weaponName": "X", "magazineSize": 0})", "magazineSize"},
        {"no pellets", R"({"weaponName": "X", "pellets": 0})", "pellets"},
        {"no range", R"({"weaponName": "X", "range": -1})", "range"},
        {"negative recoil", R"({"weaponName": "X", "recoil": -2})", "recoil"},
        {"wild recoil", R"({"weaponName": "X", "recoil": 400})", "recoil"},
        {"negative tracers", R"({"weaponName": "X", "tracerEvery": -1})", "tracerEvery"},
        {"view model not a name", R"({"weaponName": "X", "viewModel": 3})", "viewModel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new folder and registry for each case keep one case's bad.json from being found by
        // another, above all by the case that has no file.
        RecordFolder folder;
        if (c.text) folder.write("bad", c.text);
        AssetRegistry assets(folder.root());
        const auto record = loadWeaponRecord("bad", assets);
        EXPECT_FALSE(record);
        const std::string& error = record.error();
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        // With no file to blame, the error only has to mention the record's name, which the check
        // above covers.
        if (c.text) {
            EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
        }
    }
}

TEST(WeaponRecordFiles, AGoodRecordKeepsEveryValueAndDefaultsTheRest) {
    RecordFolder folder;
    folder.write("carbine", R"({"weaponName": "Carbine", "damage": 31.5, "fireInterval": 0.2, "magazineSize": 20,
                                "reloadTime": 1.7, "range": 80, "automatic": true, "spread": 0.5})");
    AssetRegistry assets(folder.root());
    const auto loaded = loadWeaponRecord("carbine", assets);
    ASSERT_TRUE(loaded) << loaded.error();
    const auto& record = *loaded;
    // The asset name comes from the file's name in lower case here, and is separate from the
    // weaponName written inside it.
    EXPECT_EQ(record->assetName(), "carbine");
    EXPECT_EQ(record->weaponName, "Carbine");
    EXPECT_FLOAT_EQ(record->damage, 31.5f);
    EXPECT_FLOAT_EQ(record->fireInterval, 0.2f);
    EXPECT_EQ(record->magazineSize, 20);
    EXPECT_FLOAT_EQ(record->reloadTime, 1.7f);
    EXPECT_FLOAT_EQ(record->range, 80.0f);
    EXPECT_TRUE(record->automatic);
    EXPECT_FLOAT_EQ(record->spread, 0.5f);
    // From here on the values are absent from the file and come from the defaults: no zoom, one
    // pellet, no view model, a recoil of 1 and no tracers.
    EXPECT_FLOAT_EQ(record->zoomFieldOfView, 0.0f);
    EXPECT_EQ(record->pellets, 1);
    EXPECT_EQ(record->viewModel, "");
    EXPECT_FLOAT_EQ(record->recoil, 1.0f);
    EXPECT_EQ(record->tracerEvery, 0);
}

// Every member a record file can set is a declared key: a record written out and read back is the
// same weapon, whatever it holds.
TEST(WeaponRecordFiles, AWrittenRecordReadsBackAsTheSameWeapon) {
    // Zoom, pellets, view model, recoil and tracers are set away from the defaults checked in the
    // test above. A key lost in writing or reading would come back as its default and show up as a
    // difference. A new record member needs a value here and a comparison below.
    WeaponRecord original;
    original.weaponName = "Carbine";
    original.damage = 31.5f;
    original.fireInterval = 0.2f;
    original.magazineSize = 20;
    original.reloadTime = 1.7f;
    original.range = 80.0f;
    original.automatic = true;
    original.zoomFieldOfView = 40.0f;
    original.spread = 0.5f;
    original.pellets = 3;
    original.shotSound = "carbine_shot";
    original.reloadSound = "carbine_reload";
    original.emptySound = "carbine_empty";
    original.viewModel = "weapons/carbine";
    original.recoil = 2.5f;
    original.tracerEvery = 4;
    // The writer asks its context how to name a game object; this one answers with the object's
    // plain name.
    struct Names : WriteContext {
        std::string pathOf(const GameObject& object) override { return object.name(); }
    } paths;
    const Json written = weaponRecordType().write(original, paths);
    // The JSON goes straight to the parser without touching the disk, so the file name is only a
    // label for error messages.
    const auto read = parseWeaponRecord(written, "carbine.json");
    ASSERT_TRUE(read) << read.error();
    // The first star opens the result and the second the pointer to the record inside it.
    const WeaponRecord& copy = **read;
    EXPECT_EQ(copy.weaponName, original.weaponName);
    EXPECT_FLOAT_EQ(copy.damage, original.damage);
    EXPECT_FLOAT_EQ(copy.fireInterval, original.fireInterval);
    EXPECT_EQ(copy.magazineSize, original.magazineSize);
    EXPECT_FLOAT_EQ(copy.reloadTime, original.reloadTime);
    EXPECT_FLOAT_EQ(copy.range, original.range);
    EXPECT_EQ(copy.automatic, original.automatic);
    EXPECT_FLOAT_EQ(copy.zoomFieldOfView, original.zoomFieldOfView);
    EXPECT_FLOAT_EQ(copy.spread, original.spread);
    EXPECT_EQ(copy.pellets, original.pellets);
    EXPECT_EQ(copy.shotSound, original.shotSound);
    EXPECT_EQ(copy.reloadSound, original.reloadSound);
    EXPECT_EQ(copy.emptySound, original.emptySound);
    EXPECT_EQ(copy.viewModel, original.viewModel);
    EXPECT_FLOAT_EQ(copy.recoil, original.recoil);
    EXPECT_EQ(copy.tracerEvery, original.tracerEvery);
}

TEST_F(WeaponRecords, AWeaponWhoseRecordCannotLoadIsLoggedAndFiresAsAPistol) {
    addWeapon("rifle");
    const PlayerRig rig = player({"rifle", "no_such_gun"});
    EXPECT_TRUE(Log::contains("no_such_gun")) << "the missing record is named in the log";
    // The missing weapon keeps its place in the list instead of being dropped, so positions still
    // match weaponList. This has to hold before weapon(1) is read.
    ASSERT_EQ(rig.weapons->weaponCount(), 2u);
    // Compared with the fallback record itself, so renaming that weapon does not break the test.
    EXPECT_EQ(rig.weapons->weapon(1)->stats().weaponName, fallbackWeaponRecord()->weaponName);
    // One bad entry leaves its neighbour as it was.
    EXPECT_EQ(rig.weapons->weapon(0)->stats().weaponName, "rifle");
}

}  // namespace
}  // namespace aegis::game::testing
