#include "game/player/enemies/enemy_ragdoll.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"

namespace aegis::game {

int goLimp(const GameObject& figure, Rigidbody* struck, const glm::vec3& impulse) {
    const std::vector<Rigidbody*> limbs = figure.getComponentsInChildren<Rigidbody>();
    // Every limb let go before any is woken: the figure's one body then splits into its limbs
    // once, not once per limb.
    for (Rigidbody* limb : limbs) limb->setKinematic(false);
    for (Rigidbody* limb : limbs) limb->wakeUp();
    if (struck && !struck->isKinematic) {
        struck->addForce(impulse, ForceMode::Impulse);
    } else if (!limbs.empty()) {
        const glm::vec3 share = impulse / static_cast<float>(limbs.size());
        for (Rigidbody* limb : limbs) limb->addForce(share, ForceMode::Impulse);
    }
    return static_cast<int>(limbs.size());
}

}  // namespace aegis::game
