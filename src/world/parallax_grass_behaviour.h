// Feeds the grass shader where its layer is anchored and which way the camera looks along the
// ground, and scrolls the grass layer backwards at its speed (0 unless the scene sets one).
#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/component.h"

namespace Engine {
class Camera;
class Material;
class Transform;
}  // namespace Engine

namespace Game::Presentation::Rendering {

class ParallaxGrassBehaviour final : public Engine::Component {
public:
    static constexpr std::string_view _GrassWorldOrigin = "_GrassWorldOrigin";
    static constexpr std::string_view _GrassForwardDirection = "_GrassForwardDirection";
    static constexpr std::string_view _GrassRightDirection = "_GrassRightDirection";

    Engine::Transform* GrassAnchor = nullptr;
    // Shared with every renderer of the grass.
    std::shared_ptr<Engine::Material> GrassMaterial;
    Engine::Camera* MainCamera = nullptr;

    void SetSpeed(float worldSpeed) { _speed = worldSpeed; }
    float Speed() const { return _speed; }

protected:
    void Update() override;

private:
    float _speed = 0.0f;
};

}  // namespace Game::Presentation::Rendering
