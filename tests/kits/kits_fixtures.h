// What the notification tests share: a private folder per test and a quick way to write a notification.
#pragma once

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "kits/local_notification.h"

namespace KitsTest {

// Removed with everything in it when the test ends. Named after the process, so test programs run
// side by side never share one.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        _path = std::filesystem::temp_directory_path() /
                fmt::format("dz_kits_{}_{}", static_cast<long>(getpid()), counter++);
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path Prefs() const { return _path / "prefs.sqlite"; }

private:
    std::filesystem::path _path;
};

// 2026-03-01 local time plus `minutes`.
inline Engine::DateTime LocalAt(int minutes) {
    return Engine::DateTime(2026, 3, 1, 0, 0, 0, 0, Engine::DateTimeKind::Local).AddMinutes(minutes);
}

inline Kits::LocalNotification Note(std::string title, int minutesFromStart, std::string text = "text") {
    Kits::LocalNotification notification;
    notification.Title = std::move(title);
    notification.Text = std::move(text);
    notification.FireTime = LocalAt(minutesFromStart);
    notification.SmallIcon = "notification_small_icon";
    notification.LargeIcon = "notification_large_icon";
    return notification;
}

// A stand-in for notify-send that writes each argument it gets, one per line, to a file.
class FakeNotifier {
public:
    FakeNotifier(const std::filesystem::path& folder, int exitCode,
                 const std::string& name = "fake-notify-send")
        : _script(folder / name), _record(folder / "shown.txt") {
        std::ofstream(_script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '"
                               << _record.string() << "'; done\nexit " << exitCode << "\n";
        chmod(_script.c_str(), 0755);
    }

    std::string Program() const { return _script.string(); }

    std::vector<std::string> Arguments() const {
        std::vector<std::string> lines;
        std::ifstream in(_record);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

private:
    std::filesystem::path _script;
    std::filesystem::path _record;
};

}  // namespace KitsTest
