// The version of everything this folder generates. Raise it whenever a change alters a single
// sample or pixel: clips cached on a player's machine under another version are then made anew.
#pragma once

namespace Content {

inline constexpr int kContentVersion = 1;

}  // namespace Content
