/*
 * Multiplies a graphic's own alpha by its group state's alpha.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/canvas_group.h"

namespace aegis {

float Graphic::drawnAlpha() const { return color.a * groupStateOf(gameObject()).alpha; }

}  // namespace aegis
