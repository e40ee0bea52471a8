#pragma once
// The centre crosshair: four ticks around the middle of the screen that turn red while the aim rests
// on an enemy (the very test automatic fire makes) and stand apart by the held weapon's spread, so a
// shotgun's wide cone shows as a wide cross.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace aegis {
class Image;
class RectTransform;
}  // namespace aegis

namespace aegis::game {

class PlayerShooting;

class Crosshair : public Component {
public:
    Ref<PlayerShooting> shooting;           // none: the player tagged "Player"
    std::vector<Ref<RectTransform>> ticks;  // up, right, down, left
    glm::vec4 restColor{1.0f, 1.0f, 1.0f, 0.9f};
    glm::vec4 enemyColor{1.0f, 0.15f, 0.1f, 1.0f};
    float baseGap = 10.0f;      // canvas units from the centre to each tick's middle at no spread
    float gapPerDegree = 6.0f;  // and this much more per degree of spread

    void update() override;
    bool showsEnemy() const { return onEnemy_; }

private:
    PlayerShooting* findShooting();

    bool onEnemy_ = false;
};

}  // namespace aegis::game
