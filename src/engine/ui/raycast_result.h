// One object under a screen point: an interface graphic, or a world object hit by a ray caster.
#pragma once

namespace Engine {
class GameObject;
}

namespace Engine::UI {

class BaseRaycaster;
class Canvas;
class Graphic;

// Valid for the frame it was made in.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    // For an interface hit: the graphic and its root canvas.
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    // For a world hit: the caster that found it and how far from its camera.
    BaseRaycaster* raycaster = nullptr;
    float distance = 0.0f;
};

}  // namespace Engine::UI
