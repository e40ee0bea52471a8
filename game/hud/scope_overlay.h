#pragma once
// The scope's picture while the player looks through one (zoomed with a weapon that zooms far, see
// zoomsThroughScope): the overlay shows and what it would cover (the crosshair) is hidden meanwhile.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace aegis::game {

class PlayerShooting;

class ScopeOverlay : public Component {
public:
    Ref<PlayerShooting> shooting;  // none: the player tagged "Player"
    Ref<GameObject> overlay;
    std::vector<Ref<GameObject>> hidden;  // hidden while the scope shows, back after

    bool showsScope() const { return scoped_; }
    void update() override;

private:
    bool scoped_ = false;
};

}  // namespace aegis::game
