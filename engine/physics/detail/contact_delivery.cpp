#include "engine/physics/detail/contact_delivery.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

namespace aegis::physics_detail {
namespace {

bool listening(const GameObject& object) { return object.alive() && object.activeInHierarchy(); }

// `exists` is the receiving collider's: while it exists, so do its object and that object's
// ancestors, even when a handler released half the world (a scene change).
template <class Call>
void notifyObject(GameObject& object, const std::shared_ptr<const bool>& exists, const Call& call) {
    // Index loop, checked every time: a handler may add components or take the object away.
    for (std::size_t i = 0; *exists && i < object.components().size() && listening(object); ++i) {
        Component& component = *object.components()[i];
        if (component.alive()) call(component);
    }
}

template <class Call>
void notifyParties(Collider& receiver, const Call& call) {
    GameObject& own = receiver.gameObject();
    const auto exists = receiver.existence();
    // Taken before the handlers run: they may take the body away.
    Rigidbody* body = receiver.attachedRigidbody();
    GameObject* bodyObject = body && &body->gameObject() != &own ? &body->gameObject() : nullptr;
    if (listening(own)) notifyObject(own, exists, call);
    if (bodyObject && *exists && listening(*bodyObject)) notifyObject(*bodyObject, exists, call);
}

}  // namespace

void notifyTrigger(Collider& receiver, Collider& other, TriggerEvent event) {
    notifyParties(receiver, [&](Component& c) {
        if (event == TriggerEvent::Enter)
            c.onTriggerEnter(other);
        else
            c.onTriggerExit(other);
    });
}

void notifyCollision(Collider& receiver, const Collision& collision) {
    notifyParties(receiver, [&](Component& c) { c.onCollisionEnter(collision); });
}

}  // namespace aegis::physics_detail
