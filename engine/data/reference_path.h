#pragma once
// Reference paths: absolute ("/Root/Child") or relative to an object (".", "./Child", "../Sibling",
// "Child/Grandchild").
#include <string_view>

#include "engine/core/game_object.h"

namespace aegis {

bool isAbsolutePath(std::string_view path);
// The object a relative path names seen from `from`; null when there is none.
GameObject* findRelative(const GameObject& from, std::string_view path);

}  // namespace aegis
