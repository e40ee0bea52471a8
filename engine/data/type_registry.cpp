#include "engine/data/type_registry.h"

namespace aegis {

Component* TypeRegistry::componentOn(const GameObject& object, std::string_view typeName) const {
    const ComponentTypeInfo* info = find(typeName);
    if (!info) return nullptr;
    for (const auto& owned : object.components()) {
        const Component& component = *owned;
        // The registered type itself: a subclass registered under another name is not this type.
        if (component.alive() && std::type_index(typeid(component)) == info->type) return owned.get();
    }
    return nullptr;
}

}  // namespace aegis
