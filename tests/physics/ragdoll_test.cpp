#include <cmath>
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/physics/physics_fixture.h"

namespace aegis::testing {
namespace {

// A soldier's ragdoll standing with its feet 1 m above the ground: limbs are boxes, a sphere and
// capsules, each a child of the limb it is jointed to, as the skeleton is.
class RagdollTest : public PhysicsTest {
protected:
    enum class Shape { Box, Sphere, CapsuleX, CapsuleY };
    enum class Kind { None, Cone, Hinge };
    struct Limb {
        const char* name;
        const char* parent;
        Shape shape;
        glm::vec3 position;
        glm::vec3 size;  // box extents; x = radius and y = height for spheres and capsules
        float mass;
        Kind joint;
        glm::vec3 anchor;  // world space, where the limb meets its parent
        glm::vec3 axis;
    };

    RagdollTest() {
        ground();
        standUp();
    }

    // A new ragdoll, standing, in place of the one there was.
    void standUp() {
        if (!bodies.empty()) {
            world.destroy(*bodies.at("Pelvis")->gameObject().parent());
            engine.frame(Frame);
            bodies.clear();
            joints.clear();
        }
        const Limb limbs[] = {
            {"Pelvis", nullptr, Shape::Box, {0, 2.0f, 0}, {0.35f, 0.2f, 0.2f}, 10, Kind::None, {}, {}},
            {"Spine",
             "Pelvis",
             Shape::Box,
             {0, 2.35f, 0},
             {0.35f, 0.4f, 0.2f},
             12,
             Kind::Cone,
             {0, 2.12f, 0},
             {0, 1, 0}},
            {"Head", "Spine", Shape::Sphere, {0, 2.72f, 0}, {0.12f, 0, 0}, 4, Kind::Cone, {0, 2.57f, 0}, {0, 1, 0}},
            {"ThighL",
             "Pelvis",
             Shape::CapsuleY,
             {-0.1f, 1.64f, 0},
             {0.07f, 0.45f, 0},
             6,
             Kind::Cone,
             {-0.1f, 1.88f, 0},
             {0, -1, 0}},
            {"ThighR",
             "Pelvis",
             Shape::CapsuleY,
             {0.1f, 1.64f, 0},
             {0.07f, 0.45f, 0},
             6,
             Kind::Cone,
             {0.1f, 1.88f, 0},
             {0, -1, 0}},
            {"ShinL",
             "ThighL",
             Shape::CapsuleY,
             {-0.1f, 1.17f, 0},
             {0.06f, 0.45f, 0},
             4,
             Kind::Hinge,
             {-0.1f, 1.405f, 0},
             {1, 0, 0}},
            {"ShinR",
             "ThighR",
             Shape::CapsuleY,
             {0.1f, 1.17f, 0},
             {0.06f, 0.45f, 0},
             4,
             Kind::Hinge,
             {0.1f, 1.405f, 0},
             {1, 0, 0}},
            {"ArmL",
             "Spine",
             Shape::CapsuleX,
             {-0.35f, 2.45f, 0},
             {0.05f, 0.3f, 0},
             2,
             Kind::Cone,
             {-0.19f, 2.45f, 0},
             {-1, 0, 0}},
            {"ArmR",
             "Spine",
             Shape::CapsuleX,
             {0.35f, 2.45f, 0},
             {0.05f, 0.3f, 0},
             2,
             Kind::Cone,
             {0.19f, 2.45f, 0},
             {1, 0, 0}},
            {"ForearmL",
             "ArmL",
             Shape::CapsuleX,
             {-0.66f, 2.45f, 0},
             {0.045f, 0.28f, 0},
             1.5f,
             Kind::Hinge,
             {-0.51f, 2.45f, 0},
             {0, 1, 0}},
            {"ForearmR",
             "ArmR",
             Shape::CapsuleX,
             {0.66f, 2.45f, 0},
             {0.045f, 0.28f, 0},
             1.5f,
             Kind::Hinge,
             {0.51f, 2.45f, 0},
             {0, 1, 0}},
        };
        for (const Limb& limb : limbs) build(limb);
    }

    // How far each jointed limb's anchor has drifted from where it sat on the limb it is held to.
    std::map<std::string, float> drift(const std::map<Joint*, glm::vec3>& rest,
                                       const std::map<Joint*, std::string>& names) const {
        std::map<std::string, float> out;
        for (Joint* j : joints) {
            if (!j->connectedBody) continue;
            const glm::vec3 onLimb = j->gameObject().transformPoint(j->anchor);
            const glm::vec3 onConnected = j->connectedBody->gameObject().transformPoint(rest.at(j));
            out[names.at(j)] = glm::length(onLimb - onConnected);
        }
        return out;
    }

    void build(const Limb& limb) {
        GameObject* parent = limb.parent ? &bodies.at(limb.parent)->gameObject() : &world.createObject("Ragdoll");
        GameObject& o = object(limb.name, limb.position, parent);
        switch (limb.shape) {
        case Shape::Box: o.addComponent<BoxCollider>().size = limb.size; break;
        case Shape::Sphere: o.addComponent<SphereCollider>().radius = limb.size.x; break;
        case Shape::CapsuleX:
        case Shape::CapsuleY: {
            auto& c = o.addComponent<CapsuleCollider>();
            c.radius = limb.size.x;
            c.height = limb.size.y;
            c.direction = limb.shape == Shape::CapsuleX ? 0 : 1;
            break;
        }
        }
        Rigidbody& body = o.addComponent<Rigidbody>();
        body.mass = limb.mass;
        body.isKinematic = true;  // animated until death
        bodies[limb.name] = &body;
        if (limb.joint == Kind::None) return;
        Joint& joint = limb.joint == Kind::Cone ? static_cast<Joint&>(o.addComponent<ConeTwistJoint>())
                                                : static_cast<Joint&>(o.addComponent<HingeJoint>());
        if (auto* knee = dynamic_cast<HingeJoint*>(&joint)) {
            knee->useLimits = true;
            knee->minAngle = -120.0f;
            knee->maxAngle = 0.0f;
        }
        joint.connectedBody = bodies.at(limb.parent);
        joint.anchor = o.inverseTransformPoint(limb.anchor);
        joint.axis = limb.axis;
        joints.push_back(&joint);
    }

    // Where a joint's anchor sits on the connected limb, as the ragdoll stands.
    std::map<Joint*, glm::vec3> anchorsOnConnected() const {
        std::map<Joint*, glm::vec3> out;
        for (Joint* j : joints)
            out[j] = j->connectedBody->gameObject().inverseTransformPoint(j->gameObject().transformPoint(j->anchor));
        return out;
    }

    int bodiesInWorld() const { return physics.census().bodies; }
    int jointsInWorld() const { return physics.census().joints; }

    // The first thing a ray from in front of the figure meets, aimed at a limb's centre.
    std::optional<RaycastHit> shotAt(const std::string& limb) const {
        const glm::vec3 target = bodies.at(limb)->gameObject().position();
        return physics.raycast(target + glm::vec3(0, 0, 3), {0, 0, -1}, 10.0f);
    }

    std::map<std::string, Rigidbody*> bodies;
    std::vector<Joint*> joints;
};

// While it is animated the figure is one body in the world; a ray still tells which limb it
// struck, by the limb's own collider, object and Rigidbody, and the parts follow their bones.
TEST_F(RagdollTest, ALivingFigureIsOneBodyWhoseRaysTellTheLimbTheyStrike) {
    run(0.1f);
    EXPECT_EQ(bodiesInWorld(), 2) << "the ground and the figure";
    EXPECT_EQ(jointsInWorld(), 0) << "joints wait for the death";
    for (const char* limb : {"Pelvis", "Spine", "Head", "ThighL", "ShinR", "ArmL", "ForearmR"}) {
        SCOPED_TRACE(limb);
        const auto hit = shotAt(limb);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->gameObject->name(), limb);
        EXPECT_EQ(hit->collider, bodies.at(limb)->gameObject().getComponent<Collider>());
        EXPECT_EQ(hit->rigidbody, bodies.at(limb));
    }

    // The right arm raised straight up: where the forearm was is empty, and it is found above.
    GameObject& arm = bodies.at("ArmR")->gameObject();
    const glm::vec3 forearmWas = bodies.at("ForearmR")->gameObject().position();
    arm.setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    run(0.05f);
    const glm::vec3 forearmNow = bodies.at("ForearmR")->gameObject().position();
    ASSERT_GT(forearmNow.y, forearmWas.y + 0.25f);
    EXPECT_FALSE(physics.raycast(forearmWas + glm::vec3(0, 0, 3), {0, 0, -1}, 10.0f));
    const auto raised = shotAt("ForearmR");
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->gameObject->name(), "ForearmR");
}

// A limb's shape may sit off its bone: rays find it where the centre offset, turned and scaled
// with the bone, puts it, and where a centre edited later (with a refresh) moves it.
TEST_F(RagdollTest, ALimbsShapeSitsWhereItsCentreTurnedAndScaledWithTheBonePutsIt) {
    struct Case {
        const char* name;
        float turnDegrees;  // the arm about Z (negative: its far end down)
        float scale;
        glm::vec3 centre;
        glm::vec3 expectedOffset;  // of the shape from the arm's object, in the world
    };
    const Case cases[] = {
        {"as built", 0.0f, 1.0f, {0, 0.3f, 0}, {0, 0.3f, 0}},
        {"the bone turned", -90.0f, 1.0f, {0, 0.3f, 0}, {0.3f, 0, 0}},
        {"turned and grown", -90.0f, 2.0f, {0, 0.3f, 0}, {0.6f, 0, 0}},
        {"centre edited back at rest", 0.0f, 1.0f, {0, -0.3f, 0}, {0, -0.3f, 0}},
    };
    GameObject& arm = bodies.at("ArmR")->gameObject();
    auto* shape = arm.getComponent<CapsuleCollider>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arm.setLocalRotation(glm::angleAxis(glm::radians(c.turnDegrees), glm::vec3(0, 0, 1)));
        arm.setLocalScale(glm::vec3(c.scale));
        shape->center = c.centre;
        shape->refresh();
        run(0.05f);
        const glm::vec3 bone = arm.position();
        const auto onShape = physics.raycast(bone + c.expectedOffset + glm::vec3(0, 0, 3), {0, 0, -1}, 10.0f);
        ASSERT_TRUE(onShape);
        EXPECT_EQ(onShape->gameObject, &arm);
        EXPECT_EQ(onShape->rigidbody, bodies.at("ArmR"));
        // Bullet finds a convex shape along a ray to within a few millimetres.
        EXPECT_NEAR(onShape->point.z, 0.05f * c.scale, 0.01f) << "the capsule's front, at its radius";
        EXPECT_FALSE(physics.raycast(bone + glm::vec3(0, 0, 3), {0, 0, -1}, 10.0f)) << "nothing left at the bone";
    }
}

// At death the figure's one body becomes the ragdoll's limbs and joints, each limb moving as it
// moved when the figure ran; destroyed, it leaves nothing behind.
TEST_F(RagdollTest, DeathSplitsTheFigureIntoJointedLimbsThatKeepItsMotionAndFall) {
    GameObject& figure = *bodies.at("Pelvis")->gameObject().parent();
    constexpr float Step = 1.0f / 50.0f;        // one physics step a frame: the same stride every step
    for (int frame = 0; frame < 30; ++frame) {  // running along X at 3 m/s
        figure.translate({3.0f * Step, 0, 0});
        engine.frame(Step);
    }
    ASSERT_EQ(bodiesInWorld(), 2);

    for (auto& [name, body] : bodies) body->setKinematic(false);
    for (const auto& [name, body] : bodies) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(body->velocity().x, 3.0f, 0.3f);
        EXPECT_NEAR(body->velocity().y, 0.0f, 0.3f);
    }
    engine.frame(Step);
    EXPECT_EQ(bodiesInWorld(), 1 + static_cast<int>(bodies.size()));
    EXPECT_EQ(jointsInWorld(), static_cast<int>(joints.size()));
    const auto hit = shotAt("ForearmR");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->rigidbody, bodies.at("ForearmR"));

    run(3.0f);
    for (const auto& [name, body] : bodies) {
        SCOPED_TRACE(name);
        EXPECT_LT(body->gameObject().position().y, 0.8f);  // lying down
        EXPECT_GT(body->gameObject().position().x, 1.0f);  // where it was running to
    }

    world.destroy(figure);
    engine.frame(Frame);
    EXPECT_EQ(bodiesInWorld(), 1) << "only the ground";
    EXPECT_EQ(jointsInWorld(), 0);
}

TEST_F(RagdollTest, AFigureDestroyedAliveLeavesNoBodyBehind) {
    run(0.1f);
    ASSERT_EQ(bodiesInWorld(), 2);
    world.destroy(*bodies.at("Pelvis")->gameObject().parent());
    engine.frame(Frame);
    EXPECT_EQ(bodiesInWorld(), 1);
    EXPECT_EQ(jointsInWorld(), 0);
    EXPECT_FALSE(physics.raycast({0.0f, 2.0f, 3.0f}, {0, 0, -1}, 10.0f));
}

TEST_F(RagdollTest, HoldsItsPoseUntilDeathThenFallsInOnePiece) {
    const auto rest = anchorsOnConnected();
    run(1.0f);
    EXPECT_EQ(bodies["Pelvis"]->gameObject().position(), glm::vec3(0, 2.0f, 0));
    EXPECT_EQ(bodies["ForearmR"]->gameObject().position(), glm::vec3(0.66f, 2.45f, 0));

    for (auto& [name, body] : bodies) body->setKinematic(false);
    bodies["Spine"]->addForce({1.5f, 0, 0}, ForceMode::VelocityChange);  // the shot that killed him
    float worstSeparation = 0.0f;
    for (int frame = 0; frame < 240; ++frame) {
        engine.frame(Frame);
        for (Joint* j : joints) {
            const glm::vec3 onLimb = j->gameObject().transformPoint(j->anchor);
            const glm::vec3 onConnected = j->connectedBody->gameObject().transformPoint(rest.at(j));
            worstSeparation = std::max(worstSeparation, glm::length(onLimb - onConnected));
        }
    }
    EXPECT_LT(worstSeparation, 0.05f);  // no limb tore away, not even for a moment
    for (auto& [name, body] : bodies) {
        SCOPED_TRACE(name);
        const glm::vec3 p = body->gameObject().position();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_GT(p.y, 0.0f);                            // on the ground, not in it
        EXPECT_LT(p.y, 0.8f);                            // lying down
        EXPECT_LT(glm::length(body->velocity()), 0.3f);  // and at rest
    }
}

// Joints and bodies taken away one by one, in any order: only what they held lets go, every other
// limb stays jointed as it stood.
TEST_F(RagdollTest, TakingJointsAndLimbsAwayInAnyOrderFreesOnlyWhatTheyHeld) {
    struct Case {
        const char* name;
        std::vector<std::string> jointsOff;  // by the limb they sit on, in this order
        const char* bodyOff;                 // a limb whose Rigidbody is disabled, or null
        std::vector<std::string> loose;      // limbs no longer held where they sat
    };
    const Case cases[] = {
        {"left forearm's joint, then left arm's", {"ForearmL", "ArmL"}, nullptr, {"ArmL", "ForearmL"}},
        {"left arm's joint, then left forearm's", {"ArmL", "ForearmL"}, nullptr, {"ArmL", "ForearmL"}},
        {"a knee alone", {"ShinR"}, nullptr, {"ShinR"}},
        // A limb without a body of its own is carried by its parent's, rigidly: nothing lets go.
        {"the head's body goes", {}, "Head", {}},
        {"the right forearm's body goes", {}, "ForearmR", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standUp();
        const auto rest = anchorsOnConnected();
        std::map<Joint*, std::string> names;
        for (Joint* j : joints) names[j] = j->gameObject().name();
        run(0.1f);
        for (auto& [name, body] : bodies) body->setKinematic(false);
        for (const std::string& limb : c.jointsOff)
            bodies.at(limb)->gameObject().getComponent<Joint>()->setEnabled(false);
        if (c.bodyOff) bodies.at(c.bodyOff)->setEnabled(false);
        // Thrown sideways so that whatever is loose shows it.
        bodies.at("Spine")->addForce({2.0f, 3.0f, 0}, ForceMode::VelocityChange);
        for (const char* limb : {"Head", "ForearmL", "ForearmR", "ShinR"})
            if (bodies.at(limb)->enabled()) bodies.at(limb)->addForce({-3.0f, 2.0f, 1.0f}, ForceMode::VelocityChange);
        std::map<std::string, float> worst;
        for (int frame = 0; frame < 90; ++frame) {
            engine.frame(Frame);
            for (const auto& [limb, d] : drift(rest, names)) worst[limb] = std::max(worst[limb], d);
        }
        for (const auto& [limb, d] : worst) {
            SCOPED_TRACE(limb);
            const bool loose = std::find(c.loose.begin(), c.loose.end(), limb) != c.loose.end();
            if (loose)
                EXPECT_GT(d, 0.5f) << "let go";  // metres away: it flew off
            else
                EXPECT_LT(d, 0.1f) << "still held";  // centimetres: a joint gives a little under a blow
        }
    }
}

}  // namespace
}  // namespace aegis::testing
