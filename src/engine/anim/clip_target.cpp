/*
 * Walks down the transform tree one path segment at a time, comparing names with direct children
 * only; the first child of a repeated name wins.
 */
#include "engine/anim/clip_target.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Engine {

Transform* FindClipTarget(Transform& root, std::string_view path) {
    Transform* at = &root;
    while (!path.empty() && at != nullptr) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        Transform* next = nullptr;
        for (int i = 0; i < at->ChildCount(); ++i) {
            if (at->GetChild(i)->GetGameObject()->Name() == name) {
                next = at->GetChild(i);
                break;
            }
        }
        at = next;
        // Without the npos case, slash + 1 would wrap to 0 and the last name would be looked up
        // again.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

}  // namespace Engine
