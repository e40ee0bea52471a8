#pragma once
// What the fight shows on the HUD besides the counters: a hit marker when a bullet of the player's
// strikes an enemy (a larger red one for a head), a red flash at the screen's edges when the player
// is hurt, strongest on the edge toward the shooter (top: ahead, bottom: behind, left, right), and a
// slow red pulse there while health is under a quarter, and a RELOAD prompt while the gun in hand is
// empty. It watches the player package and needs nothing from the mission.
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace aegis {
class Image;
class RectTransform;
}  // namespace aegis

namespace aegis::game {

class PlayerHealth;
class PlayerShooting;

class CombatFeedback : public Component {
public:
    Ref<PlayerShooting> shooting;   // none: the player tagged "Player"
    Ref<PlayerHealth> health;       // none: the same player's
    Ref<GameObject> hitMarker;      // shown a moment on each hit
    Ref<GameObject> reloadPrompt;   // shown while the magazine is empty
    std::vector<Ref<Image>> edges;  // the screen-edge bars that flash and pulse: top, bottom, left, right

    glm::vec4 hitColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 headShotColor{1.0f, 0.2f, 0.1f, 1.0f};
    float hitSeconds = 0.15f;
    float headShotScale = 1.6f;  // the head-shot marker is this much larger
    float flashSeconds = 0.5f;   // a hit's edge flash fades over this long
    float flashAlpha = 0.6f;
    float lowHealth = 25.0f;  // the pulse runs below this health
    float pulseAlpha = 0.35f;
    float pulsePerSecond = 1.2f;

    void update() override;
    bool showsHit() const { return hitLeft_ > 0.0f; }
    bool showsHeadShot() const { return showsHit() && headShot_; }
    float edgeAlpha() const { return edgeAlpha_; }
    // The alpha of one edge bar now (0 top, 1 bottom, 2 left, 3 right).
    float edgeAlpha(int edge) const { return edgeAlphas_[static_cast<std::size_t>(edge & 3)]; }

private:
    void findPlayer();
    void showHitMarker(float dt);
    void showEdges(float dt);
    void showReloadPrompt();

    int enemyHitsSeen_ = -1, headHitsSeen_ = 0;
    float hitLeft_ = 0.0f;
    bool headShot_ = false;
    float lastHealth_ = -1.0f;
    float flashLeft_ = 0.0f;
    float pulseTime_ = 0.0f;
    float edgeAlpha_ = 0.0f;
    std::array<float, 4> flashWeights_{1.0f, 1.0f, 1.0f, 1.0f};
    std::array<float, 4> edgeAlphas_{};
};

}  // namespace aegis::game
