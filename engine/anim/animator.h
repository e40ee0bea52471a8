#pragma once
// Plays a controller on a figure: each frame of game time it takes the transitions whose conditions
// hold, moves its states on, calls the events their clips pass and poses the bones (descendants named
// like the controller's bones). A time scale of 0 holds it still; a disabled Animator does nothing.
// Far from the viewer it is posed only every second or fourth frame (animation_detail.h).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_playback.h"
#include "engine/anim/bone_binding.h"
#include "engine/anim/once_log.h"
#include "engine/core/component.h"

namespace aegis {

class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1.0f;            // multiplies game time for every layer; below 0 counts as 0
    bool applyRootMotion = false;  // kept for the movement code; clips do not move the figure yet

    // Parameters. A name the controller lacks, or of another type, is logged once and changes nothing
    // (reads give false or 0).
    void setFloat(const std::string& name, float value);
    void setBool(const std::string& name, bool value);
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    float getFloat(const std::string& name) const;
    bool getBool(const std::string& name) const;
    bool getTrigger(const std::string& name) const;

    // The state a layer is in (during a cross-fade, the one it is going to); an empty name without a
    // controller or such a layer.
    AnimatorStateInfo currentState(int layer = 0) const;
    bool isInTransition(int layer = 0) const;
    // Into a state at once, without a cross-fade; a layer below 0 means the first that has the state.
    void play(const std::string& stateName);
    void play(const std::string& stateName, int layer, float normalizedTime = 0.0f);
    // Seconds of a layer's current state played per second of game time, all speeds included.
    float playbackSpeed(int layer = 0) const;

    void update() override;

private:
    // The playback of the current controller (made anew when the controller changed); null without one.
    AnimatorPlayback* playback();
    // Reads through the playback, or through a fresh one while the Animator has not played yet.
    template <class Read>
    auto read(Read&& reader) const;
    std::optional<std::size_t> parameter(const std::string& name, ParameterType type) const;
    bool validLayer(int layer) const;
    std::string describe() const;

    std::unique_ptr<AnimatorPlayback> playback_;
    BoneBinding bones_;
    std::optional<std::uint32_t> detailPhase_;  // its turn among distant figures (animation_detail.h)
    mutable OnceLog problems_;
};

}  // namespace aegis
