#pragma once
// The store's categories and packs and the free-cash panel, with the codecs of the store's records.
namespace aegis {
class TypeRegistry;
}

namespace aegis::game {

void registerStorePackComponents(TypeRegistry& registry);

}  // namespace aegis::game
