// A figure's compound moves its parts in one pass; everything Bullet reads of it afterwards (the
// children, the compound's bounds, the tree of parts rays and contacts walk, in its order) must be
// what Bullet's own per-child update leaves, to the bit.
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include "engine/physics/detail/body_compound.h"

namespace aegis::physics_detail {
namespace {

bool sameBits(const btVector3& a, const btVector3& b) { return std::memcmp(&a, &b, 3 * sizeof(btScalar)) == 0; }

// Walks both trees side by side: the same shape, the same bounds at every node, the same child
// at every leaf.
void expectSameTree(const btDbvtNode* a, const btDbvtNode* b) {
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (!a) return;
    EXPECT_TRUE(sameBits(a->volume.Mins(), b->volume.Mins()));
    EXPECT_TRUE(sameBits(a->volume.Maxs(), b->volume.Maxs()));
    ASSERT_EQ(a->isleaf(), b->isleaf());
    if (a->isleaf()) {
        EXPECT_EQ(a->dataAsInt, b->dataAsInt);
        return;
    }
    expectSameTree(a->childs[0], b->childs[0]);
    expectSameTree(a->childs[1], b->childs[1]);
}

void expectSameCompound(const btCompoundShape& reference, const BodyCompound& ours) {
    btVector3 refMin, refMax, ourMin, ourMax;
    reference.getAabb(btTransform::getIdentity(), refMin, refMax);
    ours.getAabb(btTransform::getIdentity(), ourMin, ourMax);
    EXPECT_TRUE(sameBits(refMin, ourMin));
    EXPECT_TRUE(sameBits(refMax, ourMax));
    ASSERT_EQ(reference.getNumChildShapes(), ours.getNumChildShapes());
    for (int i = 0; i < reference.getNumChildShapes(); ++i)
        EXPECT_TRUE(reference.getChildTransform(i) == ours.getChildTransform(i)) << "child " << i;
    expectSameTree(reference.getDynamicAabbTree()->m_root, ours.getDynamicAabbTree()->m_root);
}

btTransform randomPlacement(std::mt19937& random) {
    std::uniform_real_distribution<float> offset(-0.8f, 0.8f), angle(-3.1f, 3.1f), axis(-1.0f, 1.0f);
    btVector3 turnAxis(axis(random), axis(random), axis(random) + 1.5f);
    return btTransform(btQuaternion(turnAxis.normalized(), angle(random)),
                       btVector3(offset(random), offset(random) + 0.9f, offset(random)));
}

TEST(BodyCompound, MovingPartsLeavesExactlyWhatBulletsOwnUpdateLeaves) {
    // A figure's kinds of limb: capsules along each axis, boxes, a head; some still in a step.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.15f, 0.1f, 0.1f)));
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.18f, 0.22f, 0.12f)));
    shapes.push_back(std::make_unique<btSphereShape>(0.12f));
    for (int limb = 0; limb < 4; ++limb) {
        shapes.push_back(std::make_unique<btCapsuleShape>(0.06f, 0.2f));
        shapes.push_back(std::make_unique<btCapsuleShapeX>(0.05f, 0.18f));
    }
    shapes.push_back(std::make_unique<btCapsuleShapeZ>(0.07f, 0.3f));

    std::mt19937 random(2024);
    btCompoundShape reference(true, static_cast<int>(shapes.size()));
    BodyCompound ours(static_cast<int>(shapes.size()));
    for (const auto& shape : shapes) {
        const btTransform at = randomPlacement(random);
        reference.addChildShape(at, shape.get());
        ours.addChildShape(at, shape.get());
    }
    // Placed as the build places them: every child again, the bounds worked out with the last.
    for (int i = 0; i < reference.getNumChildShapes(); ++i) {
        const btTransform at = randomPlacement(random);
        const bool last = i + 1 == reference.getNumChildShapes();
        reference.updateChildTransform(i, at, last);
        ours.updateChildTransform(i, at, last);
    }
    expectSameCompound(reference, ours);

    std::bernoulli_distribution moves(0.7);
    for (int step = 0; step < 200; ++step) {
        bool moved = false;
        for (int i = 0; i < reference.getNumChildShapes(); ++i) {
            if (!moves(random)) continue;
            const btTransform at = randomPlacement(random);
            reference.updateChildTransform(i, at, false);
            ours.moveChild(i, at);
            moved = true;
        }
        if (moved) {
            reference.recalculateLocalAabb();
            ours.finishMoves();
        }
        expectSameCompound(reference, ours);
        if (::testing::Test::HasFailure()) FAIL() << "after step " << step;
    }
}

}  // namespace
}  // namespace aegis::physics_detail
