/*
 * Runs a clip from a coroutine that waits, rewinds, lets a frame pass and then plays.
 * StartAnimation poses the clip first and replaces the routine already running, so enabling again
 * restarts the delay. The player is tested again after each wait, because it may be destroyed
 * meanwhile.
 */
#include "ui/helpers/tier_animation_handler.h"

void TierAnimationHandler::StartAnimation() {
    if (!AnimationComponent) {
        return;
    }
    InitAnimation();
    StopRoutine(_routine);
    _routine = StartRoutine(Loop ? LoopRoutine() : OneShotRoutine());
}

void TierAnimationHandler::StopAnimation() {
    if (!AnimationComponent) {
        return;
    }
    StopRoutine(_routine);
    _routine = {};
    AnimationComponent->Stop();
}

void TierAnimationHandler::InitAnimation() {
    Engine::ClipPlayer* player = AnimationComponent.Get();
    if (player == nullptr) {
        return;
    }
    player->SetPlayAutomatically(false);
    // Stopping rewinds every clip, so the start pose is set after it.
    player->Stop();
    if (Engine::ClipPlayer::State* clip = player->DefaultState()) {
        clip->speed = AnimationSpeed;
        clip->time = FirstStartTime;
        if (Loop) {
            clip->wrapMode = Engine::WrapMode::Default;
        }
    }
    player->Sample();
}

// Needs a live player: both routines test the handle just before calling.
void TierAnimationHandler::Rewind() {
    Engine::ClipPlayer* player = AnimationComponent.Get();
    if (Engine::ClipPlayer::State* clip = player->DefaultState()) {
        clip->time = 0.0f;
    }
    player->Sample();
}

Engine::Routine TierAnimationHandler::LoopRoutine() {
    co_await Engine::WaitSeconds{StartDelayTime};
    // Loop is read again each round, so clearing it ends the routine after the current rest.
    while (Loop) {
        if (AnimationComponent) {
            Rewind();
            co_await Engine::WaitFrame{};
            if (AnimationComponent) {
                AnimationComponent->Play();
            }
            co_await Engine::WaitFrame{};
        }
        // Outside the test above, so a round without a player still waits instead of spinning.
        // With 5 seconds here, plays start about 5 seconds and two frames apart.
        co_await Engine::WaitSeconds{LoopAfterTime};
    }
}

Engine::Routine TierAnimationHandler::OneShotRoutine() {
    co_await Engine::WaitSeconds{StartDelayTime};
    if (AnimationComponent) {
        Rewind();
        co_await Engine::WaitFrame{};
        if (AnimationComponent) {
            AnimationComponent->Play();
        }
    }
}
