/*
 * Gives the reported state's name, with a static empty fallback string.
 */
#include "engine/anim/animator_state_info.h"

namespace Engine {

const std::string& AnimatorStateInfo::Name() const {
    static const std::string kNone;
    return _state != nullptr ? _state->name : kNone;
}

}  // namespace Engine
