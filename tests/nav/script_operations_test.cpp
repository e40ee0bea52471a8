// What scene data and scripts reach of an agent: its fields by name and its operations.
#include "engine/data/type_registry.h"
#include "engine/nav/register_navigation_components.h"
#include "tests/nav/nav_fixture.h"

namespace aegis::testing {
namespace {

using ScriptOperationsTest = NavTest;

TEST_F(ScriptOperationsTest, FieldsAndOperationsReachTheAgent) {
    TypeRegistry types;
    registerNavigationComponents(types);
    const ComponentTypeInfo* type = types.find("NavMeshAgent");
    ASSERT_NE(type, nullptr);

    // The agent needs a mesh under it before a destination can give it a path; the target used
    // below lies well inside this 20 m floor.
    navigation.bake(floorSoup(10.0f));
    NavMeshAgent& agent = spawnAgent({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(types.typeOf(agent), type);

    PlainValueContext context;
    // Each value goes in by field name and comes out through the agent's own getter. The six
    // values differ, so a name tied to the wrong member shows up.
    const struct {
        const char* field;
        float value;
        float (NavMeshAgent::*read)() const;
    } fields[] = {
        {"speed", 5.5f, &NavMeshAgent::speed},
        {"angularSpeed", 90.0f, &NavMeshAgent::angularSpeed},
        {"acceleration", 12.0f, &NavMeshAgent::acceleration},
        {"stoppingDistance", 1.5f, &NavMeshAgent::stoppingDistance},
        {"radius", 0.6f, &NavMeshAgent::radius},
        {"height", 2.0f, &NavMeshAgent::height},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.field);
        const FieldInfo* info = type->field(f.field);
        ASSERT_NE(info, nullptr);
        // read() takes the value from the JSON and writes it into the agent; an empty error means
        // success.
        EXPECT_EQ(info->read(agent, Json(f.value), context).error(), "");
        EXPECT_EQ((agent.*f.read)(), f.value);
    }

    // 4.5 and -3.25 are exact in binary, so the destination can be compared without a tolerance.
    EXPECT_EQ(type->operation("setDestination")->call(agent, {Json(4.5), Json(0.0), Json(-3.25)}).error(), "");
    EXPECT_EQ(agent.destination(), glm::vec3(4.5f, 0.0f, -3.25f));
    EXPECT_TRUE(agent.hasPath());
    // Too few arguments must come back as an error text from the call.
    EXPECT_NE(type->operation("setDestination")->call(agent, {Json(1.0)}).error(), "") << "three numbers are needed";
    EXPECT_EQ(type->operation("stop")->call(agent, {}).error(), "");
    EXPECT_TRUE(agent.isStopped());
    EXPECT_EQ(type->operation("resume")->call(agent, {}).error(), "");
    EXPECT_FALSE(agent.isStopped());
}

}  // namespace
}  // namespace aegis::testing
