// Playing an animator state with a callback for when it is over.
#pragma once

#include <functional>
#include <string>

namespace Engine {
class Animator;
}

namespace Utils {

class AnimatorEventDispatcher;

// Plays stateName from its start and attaches an AnimatorEventDispatcher to the animator's object,
// so onCompleted runs once when the state has finished or has been left. Returns that dispatcher.
AnimatorEventDispatcher* PlayAnimationState(Engine::Animator& animator, const std::string& stateName,
                                            std::function<void()> onCompleted);

}  // namespace Utils
