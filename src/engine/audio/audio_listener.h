// The ears of the scene, usually on the camera's object: positioned sound is heard from its
// object's world position and facing. There should be one; while several are active and enabled,
// the first to be enabled hears (with a warning when another joins), and with none the ears stay at
// the world origin facing forward.
#pragma once

#include "engine/audio/audio_listener_pose.h"
#include "engine/scene/component.h"

namespace Engine {

class AudioSystem;

class AudioListener : public Component {
public:
    ~AudioListener() override;

    // Its object's world position, forward and up.
    AudioListenerPose Pose() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    AudioSystem* _system = nullptr;
};

}  // namespace Engine
