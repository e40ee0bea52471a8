/*
 * Turns each step's list of touching pairs into enter and exit events by comparing it with the
 * sorted lists kept from the step before. Canonical pair order and sorted storage carry the whole
 * scheme, since the set differences and binary searches depend on both. Collider pointers serve
 * purely as identities here and are not dereferenced.
 */
#include "engine/physics/detail/contact_tracker.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace aegis::physics_detail {

ColliderPair ColliderPair::of(Collider* x, Collider* y) {
    // std::less orders pointers to unrelated objects consistently, which a plain < does not
    // promise.
    return std::less<Collider*>{}(y, x) ? ColliderPair{y, x} : ColliderPair{x, y};
}

bool operator<(const ColliderPair& l, const ColliderPair& r) {
    const std::less<Collider*> less;
    if (l.a != r.a) return less(l.a, r.a);
    return less(l.b, r.b);
}

ContactSample ContactSample::of(Collider* x, Collider* y, const glm::vec3& point, const glm::vec3& normalTowardX,
                                const glm::vec3& velocityXMinusY, float depth) {
    const ColliderPair pair = ColliderPair::of(x, y);
    // When y sorts first it becomes a, so the view flips: a normal of (0, 1, 0) toward x is stored
    // as (0, -1, 0), toward y.
    const float sign = pair.a == x ? 1.0f : -1.0f;
    return {pair, point, normalTowardX * sign, velocityXMinusY * sign, depth};
}

ContactTracker::Changes ContactTracker::update(std::vector<ColliderPair> triggers, std::vector<ContactSample> touches) {
    std::sort(triggers.begin(), triggers.end());
    triggers.erase(std::unique(triggers.begin(), triggers.end()), triggers.end());
    // Deepest first within a pair, so the sample kept for an enter is the firmest contact.
    std::sort(touches.begin(), touches.end(), [](const ContactSample& l, const ContactSample& r) {
        if (l.pair == r.pair) return l.depth > r.depth;
        return l.pair < r.pair;
    });
    touches.erase(std::unique(touches.begin(), touches.end(),
                              [](const ContactSample& l, const ContactSample& r) { return l.pair == r.pair; }),
                  touches.end());

    Changes changes;
    // If the last step held P and Q and this one holds Q and R, P exits, R enters and Q is not
    // reported.
    std::set_difference(triggers_.begin(), triggers_.end(), triggers.begin(), triggers.end(),
                        std::back_inserter(changes.triggerExits));
    std::set_difference(triggers.begin(), triggers.end(), triggers_.begin(), triggers_.end(),
                        std::back_inserter(changes.triggerEnters));
    // Filled in the order of the sorted touches, so it is ready for the next step's binary search.
    // Touches that end raise no event.
    std::vector<ColliderPair> touchPairs;
    touchPairs.reserve(touches.size());
    for (const ContactSample& s : touches) {
        touchPairs.push_back(s.pair);
        if (!std::binary_search(touches_.begin(), touches_.end(), s.pair)) changes.collisionEnters.push_back(s);
    }
    // Replaced only now, as the comparisons above need the previous step's lists.
    triggers_ = std::move(triggers);
    touches_ = std::move(touchPairs);
    return changes;
}

// The pair must come from ColliderPair::of; in the reverse order the search would miss it.
bool ContactTracker::overlapping(const ColliderPair& pair) const {
    return std::binary_search(triggers_.begin(), triggers_.end(), pair);
}

bool ContactTracker::touching(const ColliderPair& pair) const {
    return std::binary_search(touches_.begin(), touches_.end(), pair);
}

std::vector<ColliderPair> ContactTracker::forget(const Collider* collider) {
    std::vector<ColliderPair> left;
    // erase_if keeps the remaining pairs in order, so the list stays sorted without another sort.
    std::erase_if(triggers_, [&](const ColliderPair& p) {
        if (!p.involves(collider)) return false;
        left.push_back(p);
        return true;
    });
    std::erase_if(touches_, [&](const ColliderPair& p) { return p.involves(collider); });
    return left;
}

}  // namespace aegis::physics_detail
