#include "engine/physics/detail/contact_delivery.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

namespace aegis::physics_detail {
namespace {

bool listening(const GameObject& object) { return object.alive() && object.activeInHierarchy(); }

template <class Call>
void notifyObject(GameObject& object, const Call& call) {
    // Index loop, checked every time: a handler may add components or take the object away.
    for (std::size_t i = 0; i < object.components().size() && listening(object); ++i) {
        Component& component = *object.components()[i];
        if (component.alive()) call(component);
    }
}

template <class Call>
void notifyParties(Collider& receiver, const Call& call) {
    GameObject& own = receiver.gameObject();
    // Taken before the handlers run: they may take the body away.
    Rigidbody* body = receiver.attachedRigidbody();
    const Ref<GameObject> bodyObject = body && &body->gameObject() != &own ? &body->gameObject() : nullptr;
    if (listening(own)) notifyObject(own, call);
    if (bodyObject && listening(*bodyObject)) notifyObject(*bodyObject, call);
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
