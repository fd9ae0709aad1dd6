/*
 * Shows a desktop notification by running an external program and waiting for it to end, so the
 * caller is blocked meanwhile. Success means exit code 0; each failure is logged as a warning and
 * returned as false.
 */
#include "kits/desktop_notifier.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "engine/core/logger.h"

// POSIX leaves this declaration to the program; it hands our environment to the child.
extern char** environ;

namespace Kits {
namespace {

void LogWarning(std::string_view message) {
    Engine::Logger::Write(Engine::LogType::Warning, fmt::format("[Notifications] {}", message));
}

}  // namespace

bool DesktopNotifier::Show(std::string_view title, std::string_view text) const {
    // posix_spawnp takes writable strings; these copies live until the child has been started.
    std::string program = _program;
    std::string appName = "--app-name=Dozeline";
    // Keeps a title that starts with a dash from being read as an option.
    std::string endOfOptions = "--";
    std::string titleArgument(title);
    std::string textArgument(text);
    std::array<char*, 6> argv = {program.data(),       appName.data(),      endOfOptions.data(),
                                 titleArgument.data(), textArgument.data(), nullptr};

    pid_t child = 0;
    // The error number is the return value, not errno. The arguments go straight to the program
    // without a shell, so quotes and spaces in the text stay as they are.
    const int spawnError = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (spawnError != 0) {
        LogWarning(
            fmt::format("Cannot start the desktop notifier '{}': {}.", _program, std::strerror(spawnError)));
        return false;
    }
    int status = 0;
    pid_t waited = 0;
    // A signal can interrupt the wait while the child still runs, so it is repeated. Waiting also
    // reaps the child, which would otherwise remain a zombie.
    do {
        waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited < 0) {
        LogWarning(
            fmt::format("Lost track of the desktop notifier '{}': {}.", _program, std::strerror(errno)));
        return false;
    }
    // WEXITSTATUS has a meaning only after a normal exit, hence the order of the tests.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        LogWarning(fmt::format("The desktop notifier '{}' failed ({}).", _program,
                               WIFEXITED(status) ? fmt::format("exit code {}", WEXITSTATUS(status))
                                                 : std::string("killed by a signal")));
        return false;
    }
    return true;
}

}  // namespace Kits
