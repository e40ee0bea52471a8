#pragma once
// Makes the user-interface widgets available to scene data under their names.
namespace aegis {

class TypeRegistry;

void registerUiComponents(TypeRegistry& registry);

}  // namespace aegis
