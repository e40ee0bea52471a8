#pragma once
// The terrorist's vocabulary as the level data writes it: its type (`Enemies`), its behaviour
// (`Behave`), the type label each type is known by, and the list fields whose content the behaviour
// relies on. Those lists are checked as a level gives them (their codecs live with the registration),
// so a level with an empty sound list or a delay range the wrong way round is a load error naming
// the field, not a silent stall.
#include <string>
#include <vector>

namespace aegis::game {

enum class Enemies : int {
    Select = 0,
    Chief = 1,
    Commandor = 2,
    Soldier = 3,
    Ranger = 4,
    Roof = 5,
    rocketLauncher = 6,
    Tactical = 7,
    CustomCover = 8,
    TacticalExpert = 9,
};

enum class Behave : int {
    Select = 0,
    STANDING = 1,
    AIMING_RANDOM = 2,
    AIMING_PLAYER = 3,
    Crouching = 4,
    WALKING = 5,
    RUNING = 6,
    AIMING_WALKING = 7,
    AIMING_WALKING_PLAYER = 8,
    AIMING_RUNING = 9,
    AIMING_RUNING_PLAYER = 10,
    StandingRoof = 11,
    AggressiveBeh = 12,
    TacticalShoot = 13,
    TacticalMove = 14,
    TacticalCover = 15,
    TacticalMoveAndFire = 16,
};

// The label a type sets in `MyName`; empty for the types that keep a label the level preset.
std::string typeLabel(Enemies type);

// A list the behaviour draws from: a level that gives one gives at least one entry.
template <class T>
struct NonEmptyList : std::vector<T> {
    using std::vector<T>::vector;
};

// Whole seconds drawn from entry 0 up to, not including, entry 1: a level that gives one gives
// both entries, the second above the first.
struct WholeRange : std::vector<int> {
    using std::vector<int>::vector;
    bool usable() const { return size() >= 2 && (*this)[1] > (*this)[0]; }
};

}  // namespace aegis::game
