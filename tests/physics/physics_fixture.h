#pragma once
// What the physics tests share: an engine with physics installed, builders for the usual props
// (ground, boxes, bodies) and a component that writes every contact it hears into one list
// ("Zone.enter:Player"), so a test compares the whole sequence at once.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"

namespace aegis::testing {

using Events = std::vector<std::string>;

class ContactRecorder : public Component {
public:
    explicit ContactRecorder(Events& events) : events_(events) {}

    void onTriggerEnter(Collider& other) override { note("enter", other.gameObject().name()); }
    void onTriggerExit(Collider& other) override { note("exit", other.gameObject().name()); }
    void onCollisionEnter(const Collision& collision) override {
        last = collision;
        note("hit", collision.gameObject->name());
    }

    Collision last;

private:
    void note(const char* what, const std::string& other) {
        events_.push_back(gameObject().name() + "." + what + ":" + other);
    }
    Events& events_;
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        Log::setEcho(false);
        Log::clear();
    }

    static constexpr float Frame = 1.0f / 60.0f;
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / Frame + 0.5f); i < n; ++i) engine.frame(Frame);
    }

    GameObject& object(const std::string& name, const glm::vec3& position, GameObject* parent = nullptr) {
        GameObject& o = world.createObject(name, parent);
        o.setPosition(position);
        return o;
    }
    // A box of level geometry (or, with `trigger`, a trigger zone).
    GameObject& box(const std::string& name, const glm::vec3& position, const glm::vec3& size, int layer = 0,
                    bool trigger = false) {
        GameObject& o = object(name, position);
        o.setLayer(layer);
        auto& c = o.addComponent<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return o;
    }
    // Flat ground whose top is at y = 0.
    GameObject& ground(int layer = 0) { return box("Ground", {0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f}, layer); }
    // A 1 m crate with a Rigidbody.
    Rigidbody& crate(const std::string& name, const glm::vec3& position, float mass = 1.0f, bool kinematic = false) {
        GameObject& o = box(name, position, glm::vec3(1.0f));
        auto& body = o.addComponent<Rigidbody>();
        body.mass = mass;
        body.isKinematic = kinematic;
        return body;
    }
    ContactRecorder& listen(GameObject& o) { return o.addComponent<ContactRecorder>(events); }
    Events take() { return std::exchange(events, {}); }

    Events events;  // before the engine: its teardown may still deliver
    Engine engine;
    World& world = engine.world();
    PhysicsWorld& physics = installPhysics(engine);
};

}  // namespace aegis::testing
