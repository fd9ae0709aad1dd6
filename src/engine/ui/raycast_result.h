// One interface object under a screen point.
#pragma once

namespace Engine {
class GameObject;
}

namespace Engine::UI {

class Canvas;
class Graphic;

// Valid for the frame it was made in.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace Engine::UI
