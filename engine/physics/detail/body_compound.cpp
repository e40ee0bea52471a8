/*
 * Caches one box per child, in the compound's frame, so a moved child costs a single bounds
 * computation. A batch of moveChild calls must end with finishMoves, because until then the
 * compound's own box still describes the old placement.
 */
#include "engine/physics/detail/body_compound.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

namespace aegis::physics_detail {

void BodyCompound::moveChild(int index, const btTransform& transform) {
    // A differing count shows that children came or went since the cache was filled. Rebuilding
    // resizes it, which keeps the index below in range.
    if (childBounds_.size() != static_cast<std::size_t>(m_children.size())) recalculateLocalAabb();
    btCompoundShapeChild& child = m_children[index];
    child.m_transform = transform;
    Bounds& bounds = childBounds_[static_cast<std::size_t>(index)];
    child.m_childShape->getAabb(transform, bounds.min, bounds.max);
    if (m_dynamicAabbTree) {
        ATTRIBUTE_ALIGNED16(btDbvtVolume) volume = btDbvtVolume::FromMM(bounds.min, bounds.max);
        m_dynamicAabbTree->update(child.m_node, volume);
    }
}

void BodyCompound::finishMoves() {
    // The same sentinels and comparisons as Bullet's own pass, so the bounds are the same numbers.
    m_localAabbMin = btVector3(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    m_localAabbMax = btVector3(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
    // With no children the sentinels stay as set, leaving the minimum above the maximum.
    for (const Bounds& bounds : childBounds_) {
        for (int i = 0; i < 3; ++i) {
            if (m_localAabbMin[i] > bounds.min[i]) m_localAabbMin[i] = bounds.min[i];
            if (m_localAabbMax[i] < bounds.max[i]) m_localAabbMax[i] = bounds.max[i];
        }
    }
}

void BodyCompound::recalculateLocalAabb() {
    childBounds_.resize(static_cast<std::size_t>(m_children.size()));
    // Child transforms are read as they stand, and the tree of parts is left untouched.
    for (int i = 0; i < m_children.size(); ++i) {
        Bounds& bounds = childBounds_[static_cast<std::size_t>(i)];
        m_children[i].m_childShape->getAabb(m_children[i].m_transform, bounds.min, bounds.max);
    }
    finishMoves();
}

void BodyCompound::prefetch() const {
    const int count = m_children.size();
    // An empty array has no first element whose address could be taken below.
    if (count == 0) return;
    __builtin_prefetch(&m_children[0]);
    __builtin_prefetch(childBounds_.data());
    if (m_dynamicAabbTree) __builtin_prefetch(m_dynamicAabbTree->m_root);
    for (int i = 0; i < count; ++i)
        if (const btDbvtNode* node = m_children[i].m_node) __builtin_prefetch(node);
}

}  // namespace aegis::physics_detail
