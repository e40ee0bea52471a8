#pragma once
// State the menus and the missions share for the life of the process (never stored).
namespace aegis::game {

struct Globals {
    // The numbered level being played.
    static inline int currentLevelNumber = 1;
    // The armed grenade is a flash-bang rather than a frag grenade.
    static inline bool isFlashSelected = false;
};

}  // namespace aegis::game
