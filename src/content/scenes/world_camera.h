// The world camera of "GameScene": the gesture hub and the camera component on the scene's camera,
// placed beside the line and limited to this world: along the track from a little ahead of the
// locomotive to a little behind the last wagon (followed as the train grows or shrinks), zoomed from
// a look at the wheels out to the whole train, the view rising as it zooms out.
#pragma once

#include "engine/scene/component.h"

namespace Engine {
class Camera;
class PlayerPrefs;
}  // namespace Engine

namespace AI::Trains {
class AITrainBehaviour;
}

namespace Game::Behaviour {
class CameraBehaviour;
}

namespace Content {

class WorldCamera {
public:
    WorldCamera() = delete;

    // The first view: looking at this point of the track (the locomotive's front is at 0, the train
    // runs along -z), from this far, along this heading (degrees about the vertical).
    static constexpr float kStartTrackZ = -24.0f;
    static constexpr float kStartDistance = 42.0f;
    static constexpr float kHeading = -134.0f;
    // Zoom: the camera keeps at least kMinHeight above the ground (which sets how close it gets) and
    // at most kMaxDistance from the track; it looks kPitchNear degrees down when close and kPitchFar
    // when far.
    static constexpr float kMinHeight = 1.5f;
    static constexpr float kMaxDistance = 110.0f;
    static constexpr float kPitchNear = 4.0f;
    static constexpr float kPitchFar = 22.0f;
    // How far past the locomotive's front and past the last wagon the view may go.
    static constexpr float kAheadMargin = 25.0f;
    static constexpr float kBehindMargin = 15.0f;

    // Adds the rig to the camera's object and places it; the train sets the track limits. The store,
    // when given, supplies the player's reduced-motion choice. Both must outlive the scene.
    static Game::Behaviour::CameraBehaviour* Attach(Engine::Camera& camera, const AI::Trains::AITrainBehaviour& train,
                                                    Engine::PlayerPrefs* store);
};

// Keeps the camera's track limits around the train: vehicles come and go with the player's stock.
class TrainViewLimits final : public Engine::Component {
public:
    const AI::Trains::AITrainBehaviour* Train = nullptr;
    Game::Behaviour::CameraBehaviour* Camera = nullptr;

    // Along the track, in the camera's parent's space: the rear and front limits of the track point
    // the view centres on.
    float RearLimit() const { return _rear; }
    float FrontLimit() const { return _front; }

    void Refresh();

protected:
    void Start() override { Refresh(); }
    void Update() override;

private:
    float _rear = 0.0f;
    float _front = 0.0f;
    float _sinceRefresh = 0.0f;
};

}  // namespace Content
