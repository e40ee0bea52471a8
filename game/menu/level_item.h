#pragma once
// One level of the selection screen as its button knows it.
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object_ref.h"
#include "engine/ui/sprite.h"

namespace aegis::game {

struct LevelItem {
    std::string lvl_name;             // the key of its unlock flag: "Level " + its number
    Ref<GameObject> levelgameobject;  // the button's object
    Ref<GameObject> levelselectedGlow;
    std::shared_ptr<const Sprite> lvl_Image;
    int lvl_Index = 0;     // what "SelectedLevel" holds when it is chosen (0-based)
    std::string level_no;  // its caption
};

}  // namespace aegis::game
