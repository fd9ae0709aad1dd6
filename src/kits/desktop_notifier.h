// Shows a notification at once with the desktop's notifier program (notify-send by default). Used by
// the desktop stand-in of the notification service when asked to show what has fallen due.
#pragma once

#include <string>
#include <string_view>

namespace Kits {

class DesktopNotifier {
public:
    // `program`: a name looked up in PATH, or a path. It is started directly with an argument list,
    // never through a shell, so a title is passed on exactly as it is.
    explicit DesktopNotifier(std::string program = "notify-send") : _program(std::move(program)) {}

    // Runs `<program> --app-name=Dozeline -- <title> <text>` and waits for it. False (with a warning)
    // when the program cannot be started or reports a failure.
    bool Show(std::string_view title, std::string_view text) const;

    const std::string& Program() const { return _program; }

private:
    std::string _program;
};

}  // namespace Kits
