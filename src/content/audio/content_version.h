// The version of the generated sounds. Raise it whenever a change alters a single sample: clips
// cached on a player's machine under another version are then made anew.
#pragma once

namespace Content {

inline constexpr int kContentVersion = 1;

}  // namespace Content
