#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/logger.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace Engine {

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (controller != nullptr) {
        controller->Validate();
    }
    _controller = std::move(controller);
    EnterDefaultState();
}

void Animator::SetSpeed(float speed) {
    if (!(speed >= 0.0f)) {
        throw std::invalid_argument("Animator speed must be at least 0");
    }
    _speed = speed;
}

void Animator::Play(std::string_view stateName) {
    const AnimatorState* state = _controller != nullptr ? _controller->FindState(stateName) : nullptr;
    if (state == nullptr) {
        const std::string owner = GetGameObject() != nullptr ? GetGameObject()->Name() : std::string();
        Logger::Write(LogType::Warning,
                      "Animator on '" + owner + "' has no state '" + std::string(stateName) + "'");
        return;
    }
    _current = state;
    _time = 0.0f;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer != 0) {
        throw std::out_of_range("Animator has only layer 0, asked for layer " + std::to_string(layer));
    }
    return AnimatorStateInfo(_current, NormalizedTime());
}

void Animator::Evaluate(float seconds) {
    if (_current == nullptr) {
        return;
    }
    _time += std::max(seconds, 0.0f) * _speed * _current->speed;
    PassEndedStates();
    if (!_current->IsLooping() && _current->next.empty()) {
        // A state that has ended and goes nowhere holds its end; its time stops growing with it.
        _time = std::min(_time, _current->Length());
    }
    if (_current->clip == nullptr || GetTransform() == nullptr) {
        return;
    }
    const float length = _current->Length();
    float at = std::min(_time, length);
    if (_current->IsLooping() && length > 0.0f) {
        at = std::fmod(_time, length);
    }
    _current->clip->SampleAt(*GetTransform(), at);
}

void Animator::PassEndedStates() {
    // Each pass moves to another state; a ring of states of length 0 would otherwise never settle.
    const std::size_t maxPasses = _controller->States().size();
    for (std::size_t pass = 0; pass < maxPasses; ++pass) {
        const float length = _current->Length();
        if (_current->next.empty() || _time < length) {
            return;
        }
        // The ended state's last pose is set first, so a short next state that animates less starts
        // from where this one ended rather than from wherever the frame before left it.
        if (_current->clip != nullptr && GetTransform() != nullptr) {
            _current->clip->SampleAt(*GetTransform(), length);
        }
        const float beyondSeconds = _current->speed > 0.0f ? (_time - length) / _current->speed : 0.0f;
        _current = _controller->FindState(_current->next);
        _time = beyondSeconds * _current->speed;
    }
}

float Animator::NormalizedTime() const {
    if (_current == nullptr) {
        return 0.0f;
    }
    const float length = _current->Length();
    if (length <= 0.0f) {
        return 1.0f;
    }
    const float progress = _time / length;
    return _current->IsLooping() ? progress : std::min(progress, 1.0f);
}

void Animator::EnterDefaultState() {
    _current = _controller != nullptr ? _controller->DefaultState() : nullptr;
    _time = 0.0f;
}

void Animator::OnDisable() {
    EnterDefaultState();
}

void Animator::Update() {
    Evaluate(Time::DeltaTime());
}

}  // namespace Engine
