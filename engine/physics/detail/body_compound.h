#pragma once
// A Rigidbody's compound shape, whose parts an animated figure moves at every step. Bullet's own
// update of one child works out that child's bounds for the tree of parts, and its update of the
// compound's bounds works them out again for every child; here each moved part's bounds are worked
// out once, kept, and the compound's bounds gathered from the kept ones in the same pass. The
// tree, the children and the bounds come out exactly as Bullet's calls leave them.
#include <vector>

#include <btBulletCollisionCommon.h>

namespace aegis::physics_detail {

class BodyCompound : public btCompoundShape {
public:
    BodyCompound() = default;
    explicit BodyCompound(int childCapacity) : btCompoundShape(true, childCapacity) {}

    // Moves child `index` to `transform` (in the compound's frame) and its leaf in the tree of parts.
    // The compound's bounds wait for finishMoves().
    void moveChild(int index, const btTransform& transform);
    // The compound's bounds gathered again from every child's, after children were moved.
    void finishMoves();
    // Works out every child's bounds and the compound's from the children as they stand (after
    // the children were added or placed by Bullet's own calls).
    void recalculateLocalAabb() override;
    // Asks the processor for the children and their leaves in the tree, which lie apart on the heap:
    // read while another body is worked on, their misses overlap.
    void prefetch() const;

private:
    struct Bounds {
        btVector3 min, max;
    };
    std::vector<Bounds> childBounds_;
};

}  // namespace aegis::physics_detail
