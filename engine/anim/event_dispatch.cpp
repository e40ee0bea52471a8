/*
 * Resolves each event in three steps, component type, operation, then the component on the figure,
 * and calls the operation with the event's arguments. A failed step is logged under the event's
 * subject and the loop goes on with the next event.
 */
#include "engine/anim/event_dispatch.h"

#include "engine/core/game_object.h"

namespace aegis {

void dispatchAnimationEvents(const Component& source, const TypeRegistry* types,
                             const std::vector<const AnimationEvent*>& events, OnceLog& problems) {
    const GameObject& figure = source.gameObject();
    for (const AnimationEvent* event : events) {
        // The operation of an earlier event may have destroyed `source`, so this is asked before
        // `figure` is used again.
        if (!source.alive()) return;
        const std::string subject = "event " + event->component + "." + event->operation;
        const std::string prefix = "Animator on " + figure.path() + ": animation " + subject + ": ";
        if (!types) {
            // One fixed key covers all events, and no later event could be called either, hence
            // the return.
            problems.line("no registry", "Animator on " + figure.path() +
                                             ": animation events cannot be called: the engine has no type registry");
            return;
        }
        const ComponentTypeInfo* type = types->find(event->component);
        const OperationInfo* operation = type ? type->operation(event->operation) : nullptr;
        // An unknown type also leaves `operation` null; `type` tells the two messages apart.
        if (!operation) {
            problems.line(subject, prefix + (type ? "no such operation" : "no such component type"));
            continue;
        }
        Component* target = types->componentOn(figure, event->component);
        if (!target) {
            problems.line(subject, prefix + "the object has no " + event->component);
            continue;
        }
        if (const Status called = operation->call(*target, event->args); !called)
            problems.line(subject, prefix + called.error());
    }
}

}  // namespace aegis
