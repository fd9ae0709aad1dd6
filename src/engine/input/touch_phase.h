// Where a finger is in its life: put down, moving, resting, lifted, or taken away by the system.
#pragma once

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

}  // namespace Engine
