#pragma once
// The opening shot's guards: its clip brings each enemy figure into view at its moment.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object_ref.h"

namespace aegis::game {

class CAm1AnimScript : public Component {
public:
    std::vector<Ref<GameObject>> Enemy;

    // Shows the figure at index N of `Enemy`; an index outside the list is logged and ignored.
    void ActiveEnemy1(int N);
};

}  // namespace aegis::game
