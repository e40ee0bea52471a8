/*
 * Switches on one figure per call. The sign test comes before the cast, which would turn -1 into a
 * huge index.
 */
#include "game/intro/cam1_anim_script.h"

#include "engine/core/log.h"

namespace aegis::game {

void CAm1AnimScript::ActiveEnemy1(int N) {
    if (N < 0 || static_cast<std::size_t>(N) >= Enemy.size() || !Enemy[static_cast<std::size_t>(N)]) {
        Log::line("CAm1AnimScript ", gameObject().path(), ": no enemy figure at index ", N, " of ", Enemy.size());
        return;
    }
    Enemy[static_cast<std::size_t>(N)]->setActive(true);
}

}  // namespace aegis::game
