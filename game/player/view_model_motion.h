#pragma once
// How the gun in the player's hands moves, as plain maths the view model applies each frame: a slow
// idle sway, a bob that grows with the player's speed, a kick on every shot that springs back, a dip
// and return over the reload, and a move to the middle of the view while zoomed. Bob and recoil fade
// to nothing when their cause stops; the reload dip is zero at its start and its end.
#include <glm/glm.hpp>

namespace aegis::game {

// Where the gun sits this frame, relative to its rest place in front of the eyes.
struct ViewModelPose {
    glm::vec3 offset{0.0f};          // metres, in the eyes' space (x right, y up, -z ahead)
    glm::vec3 eulerDegrees{0.0f};    // pitch (muzzle up), yaw, roll
    float cameraKickDegrees = 0.0f;  // how far the view itself is tipped up by recoil
};

struct ViewModelFrame {
    float dt = 0.0f;
    float speed = 0.0f;            // the player's speed over the ground, m/s
    bool grounded = true;          // bob only on the ground
    float reloadFraction = -1.0f;  // 0..1 while reloading; below 0 when not
    bool aiming = false;           // zoomed: the gun comes to the middle of the view
};

struct ViewModelTuning {
    float swayMetres = 0.004f;  // idle breathing, each way
    float swayPerSecond = 0.45f;
    float walkSpeed = 4.0f;              // the speed at which the bob is at its full size
    float bobMetres = 0.012f;            // side to side at walking speed (up and down is 0.6 of it)
    float stepsPerSecond = 1.8f;         // at walking speed; faster with speed
    float bobFollow = 8.0f;              // per second: how quickly the bob grows or settles
    float recoilRecover = 10.0f;         // per second: how quickly a kick springs back
    float recoilBackPerDegree = 0.012f;  // metres the gun comes back per degree of kick
    float recoilPitchPerDegree = 3.0f;   // the muzzle tips up this much per degree of kick
    float cameraShare = 0.35f;           // of the kick, what tips the view itself
    float maxKick = 12.0f;               // degrees: a long burst climbs no further
    float reloadDipMetres = 0.14f;
    float reloadPitchDegrees = -38.0f;
    float reloadRollDegrees = 22.0f;
    float aimFollow = 12.0f;                    // per second
    glm::vec3 aimOffset{-0.2f, 0.075f, 0.06f};  // from the hip place to the middle of the view
};

class ViewModelMotion {
public:
    explicit ViewModelMotion(ViewModelTuning tuning = {}) : tuning_(tuning) {}

    // A shot: the gun kicks by `degrees` (the weapon record's recoil).
    void kick(float degrees);
    // Advances the motion by one frame and gives the pose for it.
    ViewModelPose step(const ViewModelFrame& frame);
    // Brings everything to rest at once (a weapon brought up fresh).
    void settle();

    float kickDegrees() const { return kick_; }
    float bobWeight() const { return bobWeight_; }

private:
    ViewModelTuning tuning_;
    double time_ = 0.0;
    float stepPhase_ = 0.0f;
    float bobWeight_ = 0.0f;
    float kick_ = 0.0f;
    float aim_ = 0.0f;
};

// The reload dip's share (0..1) at a point of the reload: 0 at both ends, all of it in the middle stretch.
float reloadDip(float fraction);

}  // namespace aegis::game
