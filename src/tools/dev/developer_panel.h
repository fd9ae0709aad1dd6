// The developer panel: the model's read-out, a button per developer action, the sheet download with its
// progress, and switches for the other tools.
#pragma once


class DebugConsoleCanvas;

namespace Game::Tools {

class DownloadGoogleSheet;
class PerformanceOverlayWindow;

class DeveloperPanel {
public:
    // Inside an ImGui frame. sheet: the developer component (null before a game runs); console: the
    // scene's console canvas (null when no scene offers one); open: cleared by the close box.
    static void Draw(bool& open, DownloadGoogleSheet* sheet, PerformanceOverlayWindow& overlay,
                     DebugConsoleCanvas* console);
};

}  // namespace Game::Tools
