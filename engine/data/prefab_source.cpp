/*
 * Finds prefabs by name for a scene build, builds instances of them and counts their pieces.
 * Counting recurses through the JSON, with piecesOf and piecesOfPrefab calling each other, while
 * instantiate awaits the build; both get their documents from find. What find reads itself waits
 * in unchecked_ until its first build ends, which settles whether it goes to the assets.
 */
#include "engine/data/prefab_source.h"

#include <algorithm>

#include "engine/data/data_services.h"

namespace aegis {

Result<std::shared_ptr<const Prefab>> PrefabSource::find(const std::string& name) {
    if (auto held = assets_.loaded<Prefab>(name)) return held;
    if (auto it = unchecked_.find(name); it != unchecked_.end()) return std::shared_ptr<const Prefab>(it->second);
    auto read = readPrefabFile(name, types_, assets_, JsonPrefab::Check::ByFirstBuild);
    if (!read) return Error{read.error()};
    return std::shared_ptr<const Prefab>(unchecked_[name] = std::move(read).value());
}

std::size_t PrefabSource::piecesOf(const Json& entry) {
    if (!entry.is_object()) return 1;
    // One for the entry itself, as the scene reader ends one piece per object entry. An instance
    // of a prefab with a root and one child counts 1 + 2 = 3.
    std::size_t pieces = 1;
    if (const auto prefab = entry.find("prefab"); prefab != entry.end() && prefab->is_string())
        pieces += piecesOfPrefab(prefab->get<std::string>());
    if (const auto children = entry.find("children"); children != entry.end() && children->is_array())
        for (const Json& child : *children) pieces += piecesOf(child);
    return pieces;
}

std::size_t PrefabSource::piecesOfPrefab(const std::string& name) {
    if (auto it = counted_.find(name); it != counted_.end()) return it->second;
    // Already being counted further up the recursion: adding 0 here ends the cycle.
    if (std::find(counting_.begin(), counting_.end(), name) != counting_.end()) return 0;
    const auto prefab = find(name);
    const auto* json = prefab ? dynamic_cast<const JsonPrefab*>(prefab->get()) : nullptr;
    if (!json) return 0;  // a prefab built in code, or one that cannot be read: no pieces
    counting_.push_back(name);
    const std::size_t pieces = piecesOf(json->document());
    counting_.pop_back();
    return counted_[name] = pieces;
}

Piecewise<PrefabTree> PrefabSource::instantiate(std::string name, Pieces& pieces) {
    const auto prefab = find(name);
    if (!prefab) co_return Error{"prefab '" + name + "': " + prefab.error()};
    const auto* json = dynamic_cast<const JsonPrefab*>(prefab->get());
    if (!json) {
        auto tree = (*prefab)->build();
        if (!tree) co_return Error{"prefab '" + name + "' could not be built (the log says why)"};
        co_return std::move(tree);
    }
    PrefabTree tree = co_await json->buildPiecewise(pieces, this);
    // Looked up after the await, not before: another build of the same prefab may have settled it
    // and erased the entry in the meantime.
    const auto unchecked = unchecked_.find(name);
    if (unchecked != unchecked_.end()) {
        // Its first build was its check: a good prefab joins the assets, a bad one is a load error.
        if (tree) assets_.add<Prefab>(name, unchecked->second);
        unchecked_.erase(unchecked);
        if (!tree) co_return Error{"prefab '" + name + "': " + tree.error()};
        co_return std::move(tree);
    }
    if (!tree) co_return Error{"prefab '" + name + "' could not be built: " + tree.error()};
    co_return std::move(tree);
}

}  // namespace aegis
