#pragma once
// The agents of the level and the Detour crowd that walks them: it puts each agent on the mesh,
// hands its destination to the crowd, moves and turns its object every frame and tells it when
// it has arrived. Handles stay valid while the mesh is baked again or the crowd grows.
#include <limits>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/nav/detail/detour_mesh.h"
#include "engine/nav/detail/detour_ptr.h"
#include "engine/nav/detail/still_agents.h"

namespace aegis {

class NavMeshAgent;

class AgentCrowd {
public:
    AgentCrowd() = default;
    ~AgentCrowd();
    AgentCrowd(const AgentCrowd&) = delete;
    AgentCrowd& operator=(const AgentCrowd&) = delete;

    // The mesh to walk on (null: nobody moves). Every agent takes its place on it anew and heads
    // for its destination again. The previous mesh must outlive this call.
    void setMesh(DetourMesh* mesh);

    int join(NavMeshAgent& agent);
    void leave(int handle);

    // The agent's destination, stop flag, shape or position changed.
    bool destinationChanged(int handle);
    void stoppedChanged(int handle);
    void shapeChanged(int handle);
    bool moved(int handle);

    glm::vec3 velocity(int handle) const;
    float remainingDistance(int handle) const;
    bool hasPath(int handle) const;

    // One step of `deltaTime` seconds of game time; none at all for 0.
    void update(float deltaTime);

    // Off: every agent samples its avoidance every step, even where the sampling can only keep
    // it still (the reference the shortcut is measured and checked against).
    void setSkipStillAvoidance(bool skip) { skipStill_ = skip; }
    const AvoidanceCounts& lastStep() const { return lastStep_; }

private:
    struct Slot {
        NavMeshAgent* agent = nullptr;    // null: a free slot
        int crowdIndex = -1;              // its agent in the Detour crowd; -1 while not on the mesh
        glm::vec3 placed{0.0f};           // where the object was last put, to notice others moving it
        glm::vec3 placedFrom{0.0f};       // the crowd's position it was put at
        bool untouched = false;           // still exactly where it was put when this step began
        std::optional<MeshPoint> target;  // the walkable point nearest the destination
        float closest = std::numeric_limits<float>::infinity();  // least distance left seen near the end
        float stalled = 0.0f;                                    // seconds near the end without getting closer
        // The way to the target from where the agent stands while the crowd is not walking it
        // there, kept while neither end moves: an agent stopped to shoot is asked every frame.
        struct WayFromRest {
            glm::vec3 from{0.0f};
            float length = 0.0f;
        };
        mutable std::optional<WayFromRest> wayFromRest;
    };

    void seat(Slot& slot);
    void unseat(Slot& slot);
    void relocate(Slot& slot);
    void aim(Slot& slot);
    void place(Slot& slot, const glm::vec3& position);
    void follow(Slot& slot, float deltaTime);
    bool arrived(Slot& slot, float deltaTime);
    static void restartProgress(Slot& slot);
    void finish(Slot& slot);
    void rebuildCrowd(int capacity);
    const dtCrowdAgent* crowdAgent(const Slot& slot) const;

    DetourMesh* mesh_ = nullptr;
    CrowdPtr crowd_;
    int capacity_ = 64;  // doubled whenever a crowd is full
    bool fullReported_ = false;
    std::vector<Slot> slots_;
    std::vector<int> freeSlots_;
    bool skipStill_ = true;
    AvoidanceCounts lastStep_;
};

}  // namespace aegis
