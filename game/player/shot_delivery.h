#pragma once
// Handing hits to whatever can take them: the receiver on the hit object or the nearest ancestor
// that has one (a head collider under an enemy's root, say).
#include "game/player/shot.h"

namespace aegis::game {

ShotReceiver* findShotReceiver(const GameObject& hitObject);

// Delivers `shot` to the receiver of `hitObject`; false when nothing there takes hits.
bool deliverShot(const GameObject& hitObject, const Shot& shot);

}  // namespace aegis::game
