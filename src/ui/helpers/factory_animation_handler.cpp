/*
 * Plays timelines in turn with at most one change waiting. Request stores it in _nextState, and
 * PlayNext starts it at once when the Director is idle, else at a transition signal or from Update
 * after the Director has stopped.
 */
#include "ui/helpers/factory_animation_handler.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/timeline/signal_receiver.h"
#include "framework/log.h"

namespace Utils {

void FactoryAnimationHandler::Request(const std::shared_ptr<const Engine::TimelineAsset>& state) {
    if (state == _lastState) {
        // Already showing (or playing) it: a change asked for before no longer stands.
        _nextState = nullptr;
        return;
    }
    // Replaces a change still waiting: with A playing, requests for B and then C play only C.
    _nextState = state;
    if (!Director) {
        Corvane::Common::Log::Warning("FactoryAnimationHandler on '" + GetGameObject()->Name() +
                                      "' has no Director: the timeline waits");
        return;
    }
    if (!Director->IsPlaying()) {
        PlayNext();
    }
}

void FactoryAnimationHandler::OnTransitionPoint() {
    if (_nextState != nullptr) {
        PlayNext();
    }
}

void FactoryAnimationHandler::PlayNext() {
    if (!Director || _nextState == nullptr) {
        return;
    }
    // Recorded before playing: the timeline may reach a signal that asks for the next change.
    _lastState = std::move(_nextState);
    _nextState = nullptr;
    Director->Play(_lastState);
}

void FactoryAnimationHandler::Update() {
    // Picks up a change whose timeline ended without a signal, or that was asked for before there
    // was a Director.
    if (_nextState != nullptr && Director && !Director->IsPlaying()) {
        PlayNext();
    }
}

void FactoryAnimationHandler::ConnectTransitionSignal() {
    if (!Director) {
        return;
    }
    Engine::GameObject* object = Director->GetGameObject();
    auto* receiver = object->GetComponent<Engine::SignalReceiver>();
    if (receiver == nullptr) {
        receiver = object->AddComponent<Engine::SignalReceiver>();
    }
    // The receiver sits on the Director's object and may outlive this handler, so the reaction
    // holds a handle and checks it.
    Engine::ObjectHandle<FactoryAnimationHandler> self(this);
    receiver->AddReaction(std::string(kTransitionSignal), [self] {
        if (self) {
            self->OnTransitionPoint();
        }
    });
}

}  // namespace Utils
