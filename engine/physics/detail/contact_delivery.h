#pragma once
// Hands contact events to the components of the objects involved: the collider's own object and,
// when a Rigidbody further up owns it, that body's object too. Only live objects and components
// hear them; a handler may hide or destroy anything, including the object being notified.
namespace aegis {
class Collider;
struct Collision;
}  // namespace aegis

namespace aegis::physics_detail {

enum class TriggerEvent { Enter, Exit };

void notifyTrigger(Collider& receiver, Collider& other, TriggerEvent event);
void notifyCollision(Collider& receiver, const Collision& collision);

}  // namespace aegis::physics_detail
