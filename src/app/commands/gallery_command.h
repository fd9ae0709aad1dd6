// `dozeline --ui-gallery [--seconds S]`: the interface gallery in a window. Without a display it says
// how to look at it offscreen instead.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Game::UI::Gallery {

// args: the command line after "--ui-gallery". 0 when the window was closed (or the time ran out),
// 1 when the window could not open, 2 for bad usage or no display.
int RunUiGalleryCommand(const std::vector<std::string>& args, bool hasDisplay, std::ostream& out,
                        std::ostream& err);

}  // namespace Game::UI::Gallery
