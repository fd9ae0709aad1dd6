#include "asset_manager/scene_object_utils.h"

namespace Utils {

void SceneObjectUtils::DestroyChildren(Engine::Transform* parent) {
    // Destruction waits for the end of the frame, so the children stay in place while this walks them.
    for (int i = 0; i < parent->ChildCount(); ++i) {
        Engine::Object::Destroy(parent->GetChild(i)->GetGameObject());
    }
}

void SceneObjectUtils::CopyPositionAndRotation(Engine::Transform* transform,
                                               const Engine::Transform* source) {
    transform->SetPosition(source->Position());
    transform->SetRotation(source->Rotation());
}

}  // namespace Utils
