/*
 * Starts the state and leaves the waiting to a new dispatcher on the animator's own object; each
 * call adds one, and a dispatcher from an earlier call stays until its own state is over.
 */
#include "ui/helpers/animator_extensions.h"

#include <utility>

#include "engine/anim/animator.h"
#include "engine/scene/game_object.h"
#include "ui/helpers/animator_event_dispatcher.h"

namespace Utils {

AnimatorEventDispatcher* PlayAnimationState(Engine::Animator& animator, const std::string& stateName,
                                            std::function<void()> onCompleted) {
    animator.Play(stateName);
    auto* dispatcher = animator.GetGameObject()->AddComponent<AnimatorEventDispatcher>();
    dispatcher->Init(&animator, stateName, std::move(onCompleted));
    return dispatcher;
}

}  // namespace Utils
