#pragma once
// An object circling a point: the position of `Target` when it wakes, kept from then on even if the
// target moves. Turns about the world's up axis by `Speed` degrees a second of game time, facing
// along with its turn.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object_ref.h"

namespace aegis::game {

class RotateAround : public Component {
public:
    Ref<GameObject> Target;
    float Speed = 1.0f;

    void awake() override;
    void update() override;

    const glm::vec3& targetPosition() const { return m_TargetPosition; }

private:
    glm::vec3 m_TargetPosition{0.0f};
};

}  // namespace aegis::game
