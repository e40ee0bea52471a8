#pragma once
// Makes the navigation components available to scene data and scripts.
namespace aegis {

class TypeRegistry;

void registerNavigationComponents(TypeRegistry& registry);

}  // namespace aegis
