#pragma once
// Decides which bodies Bullet pairs up at all: layers that ignore each other never do, nor level
// geometry with level geometry, nor a body with its own triggers. Non-moving parties (static,
// kinematic, the character) only pair when one of them is a trigger, since nothing would respond.
#include <btBulletCollisionCommon.h>

#include "engine/physics/detail/layer_matrix.h"
#include "engine/physics/detail/physics_body.h"

namespace aegis::physics_detail {

bool bodiesInteract(const Body& a, const Body& b, const LayerMatrix& layers);

class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const LayerMatrix& layers) : layers_(layers) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

private:
    const LayerMatrix& layers_;
};

}  // namespace aegis::physics_detail
