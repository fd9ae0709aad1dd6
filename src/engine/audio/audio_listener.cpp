// The listener joins the current audio system while it is active and enabled.
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"

namespace Engine {

AudioListener::~AudioListener() {
    if (_system != nullptr) {
        _system->RemoveListener(*this);
    }
}

AudioListenerPose AudioListener::Pose() const {
    AudioListenerPose pose;
    if (const Transform* transform = GetTransform()) {
        pose.position = transform->Position();
        pose.forward = transform->Forward();
        pose.up = transform->Up();
    }
    return pose;
}

void AudioListener::OnEnable() {
    if (AudioSystem* system = AudioSystem::Current()) {
        system->AddListener(*this);
    }
}

void AudioListener::OnDisable() {
    if (_system != nullptr) {
        _system->RemoveListener(*this);
    }
}

}  // namespace Engine
