#pragma once
// Removes a dead enemy's body from the level `stayTime` seconds of game time after it fell, so the
// corpses of a long mission do not pile up (nor keep costing physics).
#include "engine/core/component.h"

namespace aegis::game {

class EnemyCorpseRemoval : public Component {
public:
    float stayTime = 10.0f;

    // Starts the stay; asked again, the first stay stands.
    void beginStay();
    bool staying() const { return staying_; }

private:
    void removeBody();

    bool staying_ = false;
};

}  // namespace aegis::game
