#include "ui/helpers/invert_object_activity_behaviour.h"

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace Utils {

void InvertObjectActivityBehaviour::OnDisable() {
    // While the engine shuts down everything is going; waking objects up then would only run their
    // hooks for nothing.
    if (Engine::Runtime::Exists() && Engine::Runtime::Current().TearingDown()) {
        return;
    }
    SetAll(true);
}

void InvertObjectActivityBehaviour::SetAll(bool active) {
    for (const auto& object : InvertObjects) {
        if (object) {
            object->SetActive(active);
        }
    }
}

}  // namespace Utils
