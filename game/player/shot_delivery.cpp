/*
 * Looks up the receiver from the object that was hit and passes the shot on unchanged, answering
 * false when there is none.
 */
#include "game/player/shot_delivery.h"

#include "engine/core/game_object.h"

namespace aegis::game {

ShotReceiver* findShotReceiver(const GameObject& hitObject) { return hitObject.getComponentInParent<ShotReceiver>(); }

bool deliverShot(const GameObject& hitObject, const Shot& shot) {
    ShotReceiver* receiver = findShotReceiver(hitObject);
    if (!receiver) return false;
    receiver->receiveShot(shot);
    return true;
}

}  // namespace aegis::game
