// Finds the object a clip curve drives: a path of child names below the animated object ("" for that
// object itself, "Panel/Icon" for a grandchild). Null when the path leads nowhere.
#pragma once

#include <string_view>

namespace Engine {

class Transform;

Transform* FindClipTarget(Transform& root, std::string_view path);

}  // namespace Engine
