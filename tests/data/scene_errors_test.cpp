/*
 * Feeds faulty scenes to the loader and checks that the build fails with an error telling the
 * author where to look. The main test writes each bad text to a file, loads it and looks for
 * fragments of the message; others cover files that are missing or cannot be read, and scenes
 * parsed in memory under the label "inline". The fixture supplies what the bad scenes lean on: a
 * component whose codec throws, and prefabs that are sound, broken or circular. Messages run from
 * the outside in, from file to object path to component field to reason.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/data/data_test_support.h"

namespace aegis::datatest {
namespace {

// A value whose codec trusts its input and throws on a surprise, as a hastily written one may.
struct Range {
    float low = 0.0f;
};

}  // namespace
}  // namespace aegis::datatest

namespace aegis {
// A specialization has to stand in the template's own namespace, which is why the test namespace
// closes above and opens again below. It must also come before Sight's field is registered, as
// that is where the codec is needed.
template <>
struct FieldCodec<datatest::Range> {
    static constexpr const char* typeName = "range";
    static Status read(const Json& j, datatest::Range& out, ReadContext&) {
        // at() throws when the key is absent, and get() throws when the value is not a number. The
        // "codec throwing" case passes { "high": 3 } and expects an ordinary load error that
        // mentions "low".
        out.low = j.at("low").get<float>();
        return {};
    }
    static Json write(const datatest::Range& v, WriteContext&) { return {{"low", v.low}}; }
};
}  // namespace aegis

namespace aegis::datatest {
namespace {

// Exists to carry a field that goes through the throwing codec; the fixture registers it under the
// name the scene uses.
struct Sight : Component {
    Range range;
};

// Prefabs the bad scenes below use.
class SceneErrors : public DataTest {
protected:
    // Writing the broken prefabs does no harm, since a fault surfaces when a scene asks for the
    // prefab. Turret is the sound one: its root has a Loadout and its Barrel has none, which the
    // override cases depend on.
    SceneErrors() {
        types_.add<Sight>("Sight").field("range", &Sight::range);
        content_.write("prefabs/Turret.json", R"({ "name": "Turret", "components": [ { "type": "Loadout" } ],
                                                    "children": [ { "name": "Barrel" } ] })");
        // The shortest cycle, a prefab that names itself; the pair below needs two steps to come
        // back to its start.
        content_.write("prefabs/Loop.json", R"({ "name": "Loop", "children": [ { "prefab": "Loop" } ] })");
        content_.write("prefabs/Ping.json", R"({ "name": "Ping", "children": [ { "prefab": "Pong" } ] })");
        content_.write("prefabs/Pong.json", R"({ "name": "Pong", "children": [ { "prefab": "Ping" } ] })");
        // The misspelled field sits on a child, so the error must give a path inside the prefab,
        // /Jammed/Mag, as well as the instance's path in the scene.
        content_.write("prefabs/Jammed.json", R"({ "name": "Jammed", "children": [
                                                    { "name": "Mag", "components": [ { "type": "Loadout", "fields": { "rouds": 1 } } ] } ] })");
    }
};

// Starts with the innermost object and wraps one parent around it per turn, so depth 2 gives three
// objects inside each other and the 300 used below gives 301. The last line puts the result into a
// scene.
std::string nestedObjects(int depth) {
    std::string text = R"({ "name": "Deep" })";
    for (int i = 0; i < depth; ++i) text = R"({ "name": "Deep", "children": [ )" + text + " ] }";
    return R"({ "objects": [ )" + text + " ] }";
}

// The name labels a failure in the test output and has no part in the load.
struct BadScene {
    const char* name;
    std::string text;
    std::vector<std::string> mentions;  // what the error must name besides the file
};

// Collects the mistakes an author can make in a scene file. Fragments are searched for one by one,
// so a case pins the parts that matter and leaves the rest of the wording free.
TEST_F(SceneErrors, NameTheFileObjectAndFieldAndLoadNothing) {
    const std::vector<BadScene> cases = {
        {"unknown component",
         R"({ "objects": [ { "name": "A", "children": [ { "name": "B", "components": [ { "type": "Laser" } ] } ] } ] })",
         {": /A/B: ", "unknown component type 'Laser'"}},
        {"unknown field",
         R"({ "objects": [ { "name": "A", "components": [ { "type": "Loadout", "fields": { "ammo": 3 } } ] } ] })",
         {": /A: Loadout.ammo: unknown field", "rounds"}},
        {"wrong type",
         R"({ "objects": [ { "name": "A", "components": [ { "type": "Loadout", "fields": { "rounds": "many" } } ] } ] })",
         {": /A: Loadout.rounds: expected a whole number, got a string"}},
        {"number out of range",
         R"({ "objects": [ { "name": "A", "components": [ { "type": "Loadout", "fields": { "grenades": 256 } } ] } ] })",
         {": /A: Loadout.grenades: ", "0 to 255", "256"}},
        {"short vector",
         R"({ "objects": [ { "name": "A", "components": [ { "type": "Loadout", "fields": { "offset": [1, 2] } } ] } ] })",
         {": /A: Loadout.offset: expected an array of 3 numbers"}},
        {"bad list item",
         R"({ "objects": [ { "name": "A", "components": [ { "type": "Loadout", "fields": { "magazines": [30, true] } } ] } ] })",
         {": /A: Loadout.magazines: item 1: "}},
        {"dangling reference",
         R"({ "objects": [ { "name": "A", "children": [ { "name": "B",
             "components": [ { "type": "Links", "fields": { "target": "../Nobody" } } ] } ] } ] })",
         {": /A/B: Links.target: refers to '../Nobody', which does not exist"}},
        {"dangling reference in a list",
         R"({ "objects": [ { "name": "A",
             "components": [ { "type": "Links", "fields": { "route": [".", "/Ghost"] } } ] } ] })",
         {": /A: Links.route: refers to '/Ghost'"}},
        {"object lacking the component",
         R"({ "objects": [ { "name": "A",
             "components": [ { "type": "Links", "fields": { "loadout": "/B" } } ] }, { "name": "B" } ] })",
         {": /A: Links.loadout: refers to '/B', which has no component of the expected type"}},
        {"missing asset",
         R"({ "objects": [ { "name": "A", "components": [ { "type": "Links", "fields": { "clip": "missing/boom" } } ] } ] })",
         {": /A: Links.clip: no clip named 'missing/boom'"}},
        {"malformed JSON",
         "{ \"objects\": [\n  { \"name\": \"A\" },\n  { \"name\": \"B\" \"tag\": \"x\" }\n] }",
         {": malformed JSON at line 3, column "}},
        {"unknown prefab",
         R"({ "objects": [ { "name": "A", "children": [ { "prefab": "Nowhere" } ] } ] })",
         {": /A/Nowhere: prefab 'Nowhere': ", "Nowhere.json", "does not exist"}},
        {"misspelled object key",
         R"({ "objects": [ { "name": "A", "postion": [0, 0, 0] } ] })",
         {": /A: unknown key 'postion'", "position"}},
        {"misspelled component key",
         R"({ "objects": [ { "name": "A", "components": [ { "type": "Loadout", "feilds": {} } ] } ] })",
         {": /A: Loadout: unknown key 'feilds'"}},
        {"misspelled scene key", R"({ "objets": [] })", {": unknown key 'objets'"}},
        {"entry without a name",
         R"({ "objects": [ { "name": "A" }, { "tag": "Player" } ] })",
         {": objects item 1: has no name"}},
        {"name with a slash",
         R"({ "objects": [ { "name": "A", "children": [ { "name": "B/C" } ] } ] })",
         {": /A: children item 0: name: "}},
        {"layer out of range", R"({ "objects": [ { "name": "A", "layer": 32 } ] })", {": /A: layer: expected 0 to 31"}},
        {"wrong transform",
         R"({ "objects": [ { "name": "A", "rotation": "north" } ] })",
         {": /A: rotation: expected an array of 3 numbers"}},
        {"enabled not a flag",
         R"({ "objects": [ { "name": "A", "components": [ { "type": "Loadout", "enabled": 1 } ] } ] })",
         {": /A: Loadout.enabled: expected true or false"}},
        {"child surviving loads",
         R"({ "objects": [ { "name": "A", "children": [ { "name": "B", "survivesLoads": true } ] } ] })",
         {": /A/B: survivesLoads: "}},
        {"codec throwing",
         R"({ "objects": [ { "name": "A", "components": [ { "type": "Sight", "fields": { "range": { "high": 3 } } } ] } ] })",
         {": /A: Sight.range: ", "low"}},
        {"nested too deep", nestedObjects(300), {"nested more than"}},
        {"override of a missing object",
         R"({ "objects": [ { "prefab": "Turret", "overrides": [ { "path": "./Scope", "type": "Loadout" } ] } ] })",
         {": /Turret: overrides item 0: path './Scope'"}},
        {"override reaching outside the instance",
         R"({ "objects": [ { "name": "A", "children": [
             { "prefab": "Turret", "overrides": [ { "path": "..", "type": "Loadout" } ] } ] } ] })",
         {": /A/Turret: overrides item 0: path '..'"}},
        {"override of a missing component",
         R"({ "objects": [ { "prefab": "Turret", "overrides": [ { "path": "./Barrel", "type": "Loadout" } ] } ] })",
         {": /Turret/Barrel: overrides item 0: has no Loadout"}},
        {"component overridden twice",
         R"({ "objects": [ { "prefab": "Turret", "overrides": [
             { "type": "Loadout", "fields": { "rounds": 1 } }, { "type": "Loadout", "fields": { "armed": true } } ] } ] })",
         {": /Turret: overrides item 1: Loadout is overridden twice"}},
        {"overridden field of the wrong type",
         R"({ "objects": [ { "prefab": "Turret", "name": "T1",
             "overrides": [ { "type": "Loadout", "fields": { "armed": "yes" } } ] } ] })",
         {": /T1: Loadout.armed: expected true or false"}},
        {"overrides without a prefab",
         R"({ "objects": [ { "name": "A", "overrides": [] } ] })",
         {": /A: overrides: only prefab instances"}},
        {"error inside a prefab",
         R"({ "objects": [ { "name": "A", "children": [ { "prefab": "Jammed" } ] } ] })",
         {": /A/Jammed: prefab 'Jammed': ", "Jammed.json: /Jammed/Mag: Loadout.rouds: unknown field"}},
        {"prefab including itself",
         R"({ "objects": [ { "prefab": "Loop" } ] })",
         {": /Loop: prefab 'Loop': ", "includes itself"}},
        {"prefabs including each other",
         R"({ "objects": [ { "prefab": "Ping" } ] })",
         {": /Ping: prefab 'Ping': ", "prefab 'Pong': ", "includes itself"}},
    };
    // The checks are EXPECTs, so one failing case does not hide those after it; the trace says
    // which case a failure belongs to.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases take turns at the same path, so each text must be loaded before the next one
        // replaces it.
        const auto file = content_.write("scenes/bad.json", c.text);
        const SceneBuild build = loader().loadSceneFile(file);
        EXPECT_FALSE(build.ok());
        // Holds for faults inside a prefab too: the scene's file comes first, and the prefab's
        // file follows further along.
        EXPECT_TRUE(build.error().starts_with(file.string() + ": ")) << build.error();
        for (const auto& mention : c.mentions)
            EXPECT_NE(build.error().find(mention), std::string::npos) << build.error();
    }
}

// Nothing is written here; the path is merely put together, so the whole message can be compared.
TEST_F(SceneErrors, AMissingSceneFileIsAnError) {
    const auto file = content_.root() / "scenes" / "absent.json";
    const SceneBuild build = loader().loadSceneFile(file);
    EXPECT_FALSE(build.ok());
    EXPECT_EQ(build.error(), file.string() + ": does not exist");
}

// Covers paths that exist but give no text. Such a file must end in a failed build that names it,
// like a faulty one, and not in an exception or a hang.
TEST_F(SceneErrors, ASceneFileThatCannotBeReadIsAnErrorNotAnAbort) {
    namespace fs = std::filesystem;
    const fs::path scenes = content_.root() / "scenes";
    // The cases put their entries in place with direct file system calls, which need the folder to
    // be there already.
    fs::create_directories(scenes);
    // The lambdas capture nothing, so they convert to the plain function pointer. An ASSERT inside
    // one leaves just that lambda; the loop still goes on to the load. The FIFO case also shows
    // that the kind of file must be known before it is opened: opening a FIFO for reading waits
    // for a writer, and none ever comes.
    const struct {
        const char* name;
        const char* says;
        void (*place)(const fs::path& file);
    } cases[] = {
        // /proc/self/mem reads fail at offset 0: the stream iterators used to throw from there.
        {"a failing read", "cannot be read", [](const fs::path& f) { fs::create_symlink("/proc/self/mem", f); }},
        {"a folder", "is a folder", [](const fs::path& f) { fs::create_directory(f); }},
        {"a FIFO with no writer", "is a FIFO", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built from the case's name, which keeps the link, the folder and the FIFO from
        // colliding.
        const fs::path file = scenes / (std::string(c.name) + ".json");
        c.place(file);
        const SceneBuild build = loader().loadSceneFile(file);
        EXPECT_FALSE(build.ok());
        EXPECT_TRUE(build.error().starts_with(file.string() + ": ")) << build.error();
        EXPECT_NE(build.error().find(c.says), std::string::npos) << build.error();
    }
}

// Compares the complete message, where the table above looks for fragments. /Fine exists and just
// its child is missing, yet the error quotes the whole reference as written. The label "inline"
// takes the place of the file name.
TEST_F(SceneErrors, AReferenceErrorReadsFileObjectFieldAndReason) {
    const SceneBuild build = loader().loadScene(Json::parse(R"({ "objects": [
        { "name": "Fine", "components": [ { "type": "Loadout" } ] },
        { "name": "Broken", "components": [ { "type": "Links", "fields": { "target": "/Fine/Missing" } } ] } ] })"),
                                                "inline");
    EXPECT_EQ(build.error(), "inline: /Broken: Links.target: refers to '/Fine/Missing', which does not exist");
    EXPECT_FALSE(build.ok());
}

}  // namespace
}  // namespace aegis::datatest

namespace aegis::datatest {
namespace {

// Neither holds data; the test cares only about which type sits where in the tree.
struct Lamp : Component {};
struct Bulb : Component {};

// A type that cannot work without a part elsewhere in its tree says so when the file is read: the
// part may be written after it, and a file without it loads nothing.
TEST_F(SceneErrors, AComponentsNeedsAreCheckedOnceTheFileIsRead) {
    types_.add<Bulb>("Bulb");
    // The check receives the component in its tree and returns a bare reason; the loader puts the
    // label, object path and type name in front of it, as the expected text below shows.
    types_.add<Lamp>("Lamp").needs([](const Lamp& lamp) -> Status {
        if (!lamp.gameObject().getComponentInChildren<Bulb>(true)) return Error{"a lamp needs a Bulb below it"};
        return {};
    });
    // The lamp stands one level below the root, so the check has to reach nested objects too.
    EXPECT_EQ(loader()
                  .loadScene(Json::parse(R"({ "objects": [ { "name": "Desk", "children": [
                                     { "name": "Lamp", "components": [ { "type": "Lamp" } ] } ] } ] })"),
                             "inline")
                  .error(),
              "inline: /Desk/Lamp: Lamp: a lamp needs a Bulb below it");
    // The Bulb belongs to a child written after the Lamp, so a check made as soon as the Lamp was
    // read would refuse this sound scene.
    const SceneBuild lit =
        loader().loadScene(Json::parse(R"({ "objects": [ { "name": "Lamp", "components": [ { "type": "Lamp" } ],
                                     "children": [ { "name": "Socket", "components": [ { "type": "Bulb" } ] } ] } ] })"),
                           "inline");
    // Comparing the text instead of calling ok() prints the loader's reason if the build fails.
    ASSERT_EQ(lit.error(), "");
    // Counts roots: Socket hangs below Lamp and is not one of them.
    EXPECT_EQ(lit->size(), 1u);
}

}  // namespace
}  // namespace aegis::datatest
