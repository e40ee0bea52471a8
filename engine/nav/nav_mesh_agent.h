#pragma once
// A walker on the navigation mesh: give it a destination and it walks there around walls and
// other walkers, moving its object and turning it (about the vertical, at angularSpeed) to face
// the way it goes. It walks while enabled and active; hidden or destroyed it leaves the mesh.
//
// An agent takes its place on the mesh at its first frame there: an object off the mesh is put
// on the nearest walkable point. Moving the object from elsewhere (a spawner placing it, a
// script) is noticed and works as warp().
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace aegis {

class AgentCrowd;
template <class T>
class ComponentType;

class NavMeshAgent : public Component {
public:
    // The agent keeps `point` exactly as given (destination() returns it) and walks to the
    // reachable walkable point nearest to it. False when it cannot walk at all: it is not
    // active, no navigation service is installed, the level has no mesh or the point is not a
    // number. The destination is kept either way and walked to once the agent is on a mesh.
    bool setDestination(const glm::vec3& point);
    bool setDestination(float x, float y, float z) { return setDestination(glm::vec3(x, y, z)); }
    const glm::vec3& destination() const { return destination_; }

    // True from a destination the agent can walk toward until it arrives: within
    // stoppingDistance of it, or at the end of what can be reached of the way.
    bool hasPath() const;
    // Metres left along the way (the sum of its remaining straight stretches); 0 on arrival and
    // without a path.
    float remainingDistance() const;

    // A stopped agent brakes and stays, keeping its destination and path; resuming walks on.
    bool isStopped() const { return stopped_; }
    void setStopped(bool stopped);
    void stop() { setStopped(true); }
    void resume() { setStopped(false); }

    // Metres per second, as it moves this frame.
    glm::vec3 velocity() const;
    // Puts the object on the walkable point nearest `point` at once and walks on from there.
    // False (the object moved to `point` as given) without a mesh.
    bool warp(const glm::vec3& point);

    float speed() const { return speed_; }
    void setSpeed(float metresPerSecond);
    float angularSpeed() const { return angularSpeed_; }
    void setAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
    float acceleration() const { return acceleration_; }
    void setAcceleration(float metresPerSecondSquared);
    float stoppingDistance() const { return stoppingDistance_; }
    void setStoppingDistance(float metres) { stoppingDistance_ = metres; }
    float radius() const { return radius_; }
    void setRadius(float metres);
    float height() const { return height_; }
    void setHeight(float metres);

    void onEnable() override;
    void onDisable() override;
    ~NavMeshAgent() override;

    // The fields scenes set and the operations scripts call.
    static void describe(ComponentType<NavMeshAgent>& type);

private:
    friend class AgentCrowd;  // walks the agent, ends its walks and lets go of it
    void shapeChanged();

    float speed_ = 3.5f;
    float angularSpeed_ = 360.0f;
    float acceleration_ = 8.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.4f;
    float height_ = 1.8f;

    glm::vec3 destination_{0.0f};
    bool walking_ = false;  // has a destination it has not reached
    bool stopped_ = false;
    AgentCrowd* crowd_ = nullptr;
    int handle_ = -1;
};

}  // namespace aegis
