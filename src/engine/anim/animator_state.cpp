/*
 * Answers tag queries by exact, case-sensitive comparison with the state's list.
 */
#include "engine/anim/animator_state.h"

#include <algorithm>

namespace Engine {

bool AnimatorState::HasTag(std::string_view tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

}  // namespace Engine
