#pragma once
// The reload's progress round the ammunition box: a ring filled radially from twelve o'clock as the
// held weapon reloads (over its record's reloadTime), shown only while it does.
#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace aegis {
class Image;
}

namespace aegis::game {

class PlayerShooting;

class ReloadRing : public Component {
public:
    Ref<PlayerShooting> shooting;  // none: the player tagged "Player"
    Ref<Image> ring;               // filled radial360; drawn only while reloading

    void update() override;
};

}  // namespace aegis::game
