#include "engine/data/reference_path.h"

namespace aegis {

bool isAbsolutePath(std::string_view path) { return !path.empty() && path.front() == '/'; }

GameObject* findRelative(const GameObject& from, std::string_view path) {
    if (path.empty() || isAbsolutePath(path)) return nullptr;
    const GameObject* current = &from;
    while (current && !path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part == ".") continue;
        if (part.empty()) return nullptr;  // "a//b" names nothing
        current = part == ".." ? current->parent() : current->findChild(part);
    }
    // Like GameObject::find: looking an object up does not make it const.
    return const_cast<GameObject*>(current);
}

}  // namespace aegis
