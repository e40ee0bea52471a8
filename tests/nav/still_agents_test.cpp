// Agents holding still skip their avoidance sampling. The shortcut must not move anyone: the same
// crowd played with and without it walks bit for bit the same, also where walkers come straight
// at the still ones. They look for neighbours only within reach, and over the whole range again,
// walls included, from the step they set off.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/nav/detail/crowd_setup.h"
#include "engine/nav/detail/detour_mesh.h"
#include "engine/nav/detail/still_agents.h"
#include "tests/nav/nav_fixture.h"

namespace aegis::testing {
namespace {

// One level with its own engine and crowd, played in step with another.
struct Field {
    explicit Field(bool skipStill)
        : navigation(installNavigation(engine, NavigationSettings{NavBakeSettings{}, cache.path(), {}, skipStill})) {
        navigation.bake(floorWithWall(12.0f, 4.0f));
    }
    NavMeshAgent& spawn(const glm::vec3& position) {
        GameObject& object = engine.world().createObject("Agent");
        object.setPosition(position);
        agents.push_back(&object.addComponent<NavMeshAgent>());
        return *agents.back();
    }

    TempFolder cache;
    Engine engine;
    NavigationService& navigation;
    std::vector<NavMeshAgent*> agents;
};

constexpr float frameSeconds = 1.0f / 60.0f;

TEST(StillAgentsTest, SkippingTheStillAgentsSamplingWalksEveryoneTheSame) {
    Log::setEcho(false);
    Field shortcut(true), reference(false);
    // A squad holding its ground away from walls, two agents pressed against the wall (x = -0.5
    // is its face), and walkers that pass beside the squad, walk straight into it, stop near it
    // and go on.
    const std::vector<glm::vec3> squad = {{-7, 0, -1},    {-7, 0, 0.2f},    {-7, 0, 1.4f},
                                          {-8.2f, 0, -1}, {-8.2f, 0, 0.2f}, {-8.2f, 0, 1.4f}};
    const std::vector<glm::vec3> atTheWall = {{-0.6f, 0, -1}, {-0.6f, 0, 1}};
    struct Walk {
        glm::vec3 from, to;
    };
    const std::vector<Walk> walks = {{{-11, 0, -0.4f}, {9, 0, 7}},
                                     {{8, 0, -9}, {-6, 0, -3}},
                                     {{-3, 0, 10}, {-3, 0, -10}},
                                     {{-7, 0, -10}, {-7, 0, 10}}};
    for (Field* field : {&shortcut, &reference}) {
        // The squad walks the last two metres to its places: agents that have walked keep the
        // speed to step aside with, where agents never sent anywhere could not move at all.
        for (const glm::vec3& at : squad) field->spawn(at + glm::vec3(2, 0, 0)).setDestination(at);
        for (const glm::vec3& at : atTheWall) field->spawn(at);
        for (const Walk& walk : walks) field->spawn(walk.from).setDestination(walk.to);
    }
    const std::size_t firstWalker = squad.size() + atTheWall.size();

    int fewestSampling = 1 << 30;
    for (int frame = 0; frame < 600; ++frame) {
        for (Field* field : {&shortcut, &reference}) {
            // The second walker halts by the squad for a second and a half, then walks on; half
            // the squad is sent off later, one agent of it into the others.
            if (frame == 150) field->agents[firstWalker + 1]->stop();
            if (frame == 240) field->agents[firstWalker + 1]->resume();
            if (frame == 300) {
                field->agents[0]->setDestination({-7, 0, 8});
                field->agents[2]->setDestination({-8.2f, 0, -1});
                field->agents[4]->setDestination({6, 0, -6});
            }
            field->engine.frame(frameSeconds);
        }
        SCOPED_TRACE(frame);
        ASSERT_EQ(reference.navigation.lastStepSampling(), reference.navigation.lastStepAgents());
        fewestSampling = std::min(fewestSampling, shortcut.navigation.lastStepSampling());
        for (std::size_t i = 0; i < shortcut.agents.size(); ++i) {
            const GameObject& a = shortcut.agents[i]->gameObject();
            const GameObject& b = reference.agents[i]->gameObject();
            ASSERT_EQ(a.position(), b.position()) << "agent " << i;
            ASSERT_EQ(a.rotation(), b.rotation()) << "agent " << i;
            ASSERT_EQ(shortcut.agents[i]->velocity(), reference.agents[i]->velocity()) << "agent " << i;
            ASSERT_EQ(shortcut.agents[i]->hasPath(), reference.agents[i]->hasPath()) << "agent " << i;
        }
    }
    // The shortcut took effect (the squad alone at times), and the walkers did walk.
    EXPECT_LE(fewestSampling, static_cast<int>(shortcut.agents.size() - squad.size()));
    for (std::size_t i = 0; i < walks.size(); ++i)
        EXPECT_LT(glm::distance(shortcut.agents[firstWalker + i]->gameObject().position(), walks[i].to), 0.5f)
            << "walker " << i;
    EXPECT_GT(glm::distance(shortcut.agents[4]->gameObject().position(), squad[4]), 5.0f);
    EXPECT_LT(glm::distance(shortcut.agents[5]->gameObject().position(), squad[5]), 1.0f);
}

using StillAgentsCases = NavTest;

TEST_F(StillAgentsCases, WhoSamplesAvoidance) {
    navigation.bake(floorWithWall(12.0f, 4.0f));
    struct Case {
        const char* name;
        glm::vec3 idle;
        bool walker;   // one more agent, walking past 3 m from the idle one
        bool stopped;  // the idle one was sent somewhere and stopped at once
        int sampling;
    } cases[] = {
        {"alone in the open", {-7, 0, 0}, false, false, 0},
        {"pressed against a wall", {-0.6f, 0, 0}, false, false, 0},
        {"stopped on its way", {-7, 0, 0}, false, true, 0},
        {"beside a walker", {-7, 0, 0}, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshAgent& idle = spawnAgent(c.idle);
        if (c.stopped) {
            idle.setDestination(c.idle + glm::vec3(0, 0, 8));
            idle.stop();
        }
        NavMeshAgent* walker = nullptr;
        if (c.walker) {
            walker = &spawnAgent(c.idle + glm::vec3(3, 0, -4));
            walker->setDestination(c.idle + glm::vec3(3, 0, 6));
        }
        run(0.5f);  // everyone on the mesh and the idle one at rest
        EXPECT_EQ(navigation.lastStepAgents(), c.walker ? 2 : 1);
        EXPECT_EQ(navigation.lastStepSampling(), c.sampling);
        engine.world().destroy(idle.gameObject());
        if (walker) engine.world().destroy(walker->gameObject());
        run(0.1f);
    }
}

TEST_F(StillAgentsCases, StillAgentsLookOnlyWithinReachAndWalkersOverTheWholeRange) {
    navigation.bake(floorWithWall(12.0f, 4.0f));
    std::string error;
    const auto mesh = DetourMesh::load(navigation.meshData(), error);
    ASSERT_TRUE(mesh) << error;
    const CrowdPtr crowd = makeCrowd(mesh->navMesh(), 8);
    ASSERT_TRUE(crowd);
    const auto add = [&](const glm::vec3& at, float radius) {
        const dtCrowdAgentParams params = crowdAgentParams(AgentShape{radius});
        return crowd->addAgent(&mesh->nearestAnywhere(at)->position.x, &params);
    };
    // Both narrow ones are 0.3 m wide, the wall's face is at x = -0.5: one stands 1.5 m from it,
    // out of its reach and well within the range it steers round when walking, the other 0.6 m,
    // within its reach.
    const int apart = add({-2.0f, 0, 0}, 0.3f);
    const int atTheWall = add({-1.1f, 0, 2}, 0.3f);
    const int wide = add({-7.0f, 0, 3}, 0.6f);
    const int walker = add({-7.0f, 0, -3}, 0.3f);
    const auto target = mesh->nearestAnywhere({-7.0f, 0, -9});
    crowd->requestMoveTarget(walker, target->polygon, &target->position.x);

    const auto range = [&](int i) { return crowd->getAgent(i)->params.collisionQueryRange; };
    const auto walls = [&](int i) { return crowd->getAgent(i)->boundary.getSegmentCount(); };
    for (const bool skip : {true, false}) {
        SCOPED_TRACE(skip ? "skipping the still agents' sampling" : "everyone sampling");
        for (int frame = 0; frame < 30; ++frame) {
            const AvoidanceCounts counts = prepareStillAgents(*crowd, skip);
            EXPECT_EQ(counts.agents, 4);
            EXPECT_EQ(counts.sampling, skip ? 1 : 4);
            crowd->update(frameSeconds, nullptr);
        }
        EXPECT_FLOAT_EQ(range(apart), 0.3f + 0.6f) << "its radius and the widest agent's";
        EXPECT_FLOAT_EQ(range(wide), 0.6f + 0.6f);
        EXPECT_FLOAT_EQ(range(walker), neighbourRange(0.3f));
        EXPECT_EQ(walls(apart), 0) << "no wall within its reach";
        EXPECT_GT(walls(atTheWall), 0);
    }

    // Setting off, what they knew of the walls within reach is dropped before the step, which
    // looks over the whole range.
    for (const int i : {apart, atTheWall}) crowd->requestMoveTarget(i, target->polygon, &target->position.x);
    prepareStillAgents(*crowd, true);
    for (const int i : {apart, atTheWall}) {
        EXPECT_FLOAT_EQ(range(i), neighbourRange(0.3f));
        EXPECT_EQ(walls(i), 0);
    }
    crowd->update(frameSeconds, nullptr);
    EXPECT_GT(walls(apart), 0) << "the wall is in sight from its first step";
    EXPECT_GT(walls(atTheWall), 0);
}

}  // namespace
}  // namespace aegis::testing
