#include "game/state/loading.h"

#include "engine/core/engine.h"
#include "engine/core/world.h"

namespace aegis::game {

void Loading::levelName(const std::string& sceneName) { operation_ = engine().scenes().loadSceneAsync(sceneName); }

void Loading::levelName(int levelNo) { operation_ = engine().scenes().loadSceneAsync(levelNo); }

void Loading::update() {
    if (!operation_) return;
    if (bar) bar->setFillAmount(operation_->progress());
    // A failed load is over too: the scene manager has said why, and the bar has nothing left to show.
    if (operation_->isDone()) world().destroy(gameObject());
}

}  // namespace aegis::game
