// What a clip does at its end: Default takes the player's mode; Once stops there; Loop starts over.
#pragma once

namespace Engine {

enum class WrapMode { Default, Once, Loop };

}  // namespace Engine
