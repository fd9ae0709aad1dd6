// The 3D world of "GameScene", as the editor would have laid it out: a world root (the part the
// display hides and shows) holding the still scenery (plain, mountains) and the local world, which
// carries the visible train, the ground strip, the grass, the sun and the camera with its ears and
// its tap ray caster; beside them the looks of the day and the smoke's material.
#pragma once

#include <string_view>

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace AI::Trains {
class AITrainBehaviour;
}

namespace Content {

class WorldScene {
public:
    WorldScene() = delete;

    static constexpr std::string_view kWorldRoot = "World";
    static constexpr std::string_view kLocalWorld = "LocalWorld";
    static constexpr std::string_view kTrain = "Train";
    static constexpr std::string_view kGroundStrip = "GroundStrip";
    // Tagged MainCamera; a child of the local world, so it travels with the train.
    static constexpr std::string_view kCamera = "Main Camera";
    static constexpr std::string_view kSun = "Sun";
    static constexpr std::string_view kVariations = "WorldVariations";

    // Where the camera starts: beside the line, a little above the roofs, looking back along the
    // train from its locomotive.
    static constexpr float kCameraFieldOfView = 50.0f;

    struct Objects {
        Engine::GameObject* root = nullptr;
        Engine::GameObject* localWorld = nullptr;
        AI::Trains::AITrainBehaviour* train = nullptr;
        Engine::Camera* camera = nullptr;
    };

    // Adds the world to the scene being built. Needs the game model in the presentation context
    // (for the vehicle templates of its tables); without one, logs an error and adds nothing (all
    // null).
    static Objects Build();
};

}  // namespace Content
