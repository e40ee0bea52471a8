#pragma once
// Declares the advertising components to the loader, the driver and the copier.
namespace aegis {
class TypeRegistry;
}

namespace aegis::game {

void registerAdsComponents(TypeRegistry& registry);

}  // namespace aegis::game
