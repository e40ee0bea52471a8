#pragma once
// The single-instance base of the menu's managers. `Instance()` serves the live instance: the one
// already in the slot, else one found in the loaded scenes, else a new object named after the type
// carrying a fresh one. Outside a running engine (the game shutting down) it logs and serves none.
#include <string>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object_ref.h"

namespace aegis::game {

template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        if (!Engine::hasCurrent()) {
            Log::line("[Singleton] Instance '", T::singletonName, "' already destroyed. Returning null.");
            return nullptr;
        }
        if (!instance) {
            World& world = Engine::current().world();
            T* found = world.findObjectOfType<T>(true);
            if (!found) found = &world.createObject(std::string(T::singletonName)).template addComponent<T>();
            instance = found;
        }
        return instance.get();
    }

protected:
    // The base creation hook: a second instance removes its own object; the first keeps itself
    // across scene loads. A type with its own start-up (the menu's navigation) does not call it.
    void claimInstance() {
        if (instance && instance.get() != this) {
            world().destroy(gameObject());
            return;
        }
        instance = static_cast<T*>(this);
        if (!gameObject().parent()) gameObject().markSurvivesLoads();
    }

    static inline Ref<T> instance;
};

}  // namespace aegis::game
