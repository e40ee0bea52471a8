// TEMPORARY: removed once engine/physics defines it.
#include "engine/physics/static_geometry.h"
namespace aegis {
TriangleSoup collectStaticGeometry(const World&) { return {}; }
}
