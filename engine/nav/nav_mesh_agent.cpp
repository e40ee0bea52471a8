/*
 * Keeps an agent's wishes (destination, stop flag, shape) in its own fields and tells the crowd of
 * each change through the handle it got on joining. The crowd pointer is set by onEnable and
 * cleared by onDisable; outside that span setters only store their value and queries answer false
 * or zero.
 */
#include "engine/nav/nav_mesh_agent.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/nav/detail/agent_crowd.h"
#include "engine/nav/navigation_service.h"

namespace aegis {

bool NavMeshAgent::setDestination(const glm::vec3& point) {
    destination_ = point;
    // Both fields are written before the crowd hears of it: the call passes only the handle, not
    // the point.
    walking_ = true;
    return crowd_ && crowd_->destinationChanged(handle_);
}

bool NavMeshAgent::hasPath() const { return crowd_ && crowd_->hasPath(handle_); }

float NavMeshAgent::remainingDistance() const { return crowd_ ? crowd_->remainingDistance(handle_) : 0.0f; }

void NavMeshAgent::setStopped(bool stopped) {
    if (stopped_ == stopped) return;
    stopped_ = stopped;
    if (crowd_) crowd_->stoppedChanged(handle_);
}

glm::vec3 NavMeshAgent::velocity() const { return crowd_ ? crowd_->velocity(handle_) : glm::vec3(0.0f); }

bool NavMeshAgent::warp(const glm::vec3& point) {
    // The object moves first because the crowd is told only that it moved, not where to.
    gameObject().setPosition(point);
    return crowd_ && crowd_->moved(handle_);
}

// The shape setters return early on an unchanged value: enemies set their speed every frame.
void NavMeshAgent::setSpeed(float metresPerSecond) {
    if (speed_ == metresPerSecond) return;
    speed_ = metresPerSecond;
    shapeChanged();
}

void NavMeshAgent::setAcceleration(float metresPerSecondSquared) {
    if (acceleration_ == metresPerSecondSquared) return;
    acceleration_ = metresPerSecondSquared;
    shapeChanged();
}

void NavMeshAgent::setRadius(float metres) {
    if (radius_ == metres) return;
    radius_ = metres;
    shapeChanged();
}

void NavMeshAgent::setHeight(float metres) {
    if (height_ == metres) return;
    height_ = metres;
    shapeChanged();
}

void NavMeshAgent::shapeChanged() {
    if (crowd_) crowd_->shapeChanged(handle_);
}

void NavMeshAgent::onEnable() {
    Engine* engine = gameObject().world() ? gameObject().world()->engine() : nullptr;
    NavigationService* navigation = engine ? engine->service<NavigationService>() : nullptr;
    if (!navigation) {
        Log::line("NavMeshAgent on '", gameObject().path(), "' found no navigation service; it stays where it is");
        return;
    }
    crowd_ = &navigation->crowd();
    handle_ = crowd_->join(*this);
}

void NavMeshAgent::onDisable() {
    if (crowd_) crowd_->leave(handle_);
    crowd_ = nullptr;
    handle_ = -1;
}

NavMeshAgent::~NavMeshAgent() {
    // An agent already disabled has no crowd pointer left, so it does not leave twice; this covers
    // one destroyed while still joined.
    if (crowd_) crowd_->leave(handle_);
}

}  // namespace aegis
