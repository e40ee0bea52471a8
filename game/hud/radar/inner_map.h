#pragma once
// The circular area of the radar: the icons live inside it, and its radius bounds how far from the
// centre an icon may sit.
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/rect_transform.h"

namespace aegis::game {

class InnerMap : public Component {
public:
    RectTransform* InnerMapRect();
    // Half the shorter side of the map rectangle for a centred rectangle: the smaller of |x| and |y|
    // of its first local corner. 0 without a rectangle.
    float getMapRadius();

private:
    Ref<RectTransform> _innerMapRect;
};

}  // namespace aegis::game
