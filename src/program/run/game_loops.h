// The two loops that run the game, each over one game session: headless (no window, drawing or sound;
// frames in real time or, with --frame-dt, as fast as the machine goes) and in a window. Both stop
// after --frames or --seconds, on SIGINT or SIGTERM, or when the input closes with --until-eof; both
// print the same status lines and end as a player leaving does.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "program/run/headless_options.h"

namespace Game::Run {

class GameSession;

// Frames per second of the headless real-time mode: the rate a phone's display would run the game at.
inline constexpr double kRealTimeRate = 60.0;

// Start the session's game, run frames until a limit or a stop, print the final status, end the
// session. inputFd is what --until-eof watches (standard input unless a test hands in a pipe).
// Status lines go to `out`; problems to `err` and the engine's log. Returns 0, or 1 when the game (or
// the window) could not start.
int RunHeadlessLoop(GameSession& session, const HeadlessOptions& options, std::ostream& out,
                    std::ostream& err, int inputFd = 0);
int RunWindowedLoop(GameSession& session, const HeadlessOptions& options, std::ostream& out,
                    std::ostream& err, int inputFd = 0);

// A session for `options` and the loop options.Windowed asks for.
int RunGame(const HeadlessOptions& options, std::ostream& out, std::ostream& err, int inputFd = 0);

}  // namespace Game::Run
