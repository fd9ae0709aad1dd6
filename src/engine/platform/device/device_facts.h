// What the game reads of "the device": an id made once and kept in the data folder, the app version of
// the build, the system language, the operating system, the machine's model and its memory. Each fact
// has a plain fallback for a system that does not say.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

struct DeviceFacts {
    static constexpr std::string_view kUnknownLanguage = "Unknown";
    static constexpr std::string_view kUnknownModel = "PC";
    static constexpr std::string_view kIdentifierFile = "device_id";

    std::string UniqueIdentifier;  // 32 lower-case hexadecimal digits
    std::string AppVersion;        // the build's version, for example 0.1.0
    std::string Language;          // the system language's English name ("German"), or "Unknown"
    std::string OperatingSystem;   // for example "Linux 6.1.0-18-amd64 (Debian GNU/Linux 12 (bookworm)) x86_64"
    std::string Platform;          // the engine's name for the running platform: "LinuxPlayer"
    std::string Model;             // vendor and product of the machine, or "PC"
    int SystemMemoryMegabytes = 0; // 0 when unknown
    int GraphicsMemoryMegabytes = 0;  // 0 unless the renderer reports it

    // Everything from this machine; the id from (or into) dataFolder.
    static DeviceFacts Read(const std::string& dataFolder);
};

// The app version this program was built as.
std::string_view BuildAppVersion();

// The id kept in dataFolder/device_id; a missing or malformed file gets a new random id written in its
// place (through a temporary file, so a crash never leaves half an id). When the folder cannot be
// written the id still serves this run, and a warning says it will change.
std::string LoadOrCreateDeviceIdentifier(const std::string& dataFolder);

// The English name of the language of a POSIX locale text ("de_DE.UTF-8" -> "German"); "Unknown" for
// "C", "POSIX", an empty text or a language not in the table.
std::string LanguageNameOfLocale(std::string_view locale);

// The locale that messages are shown in: LC_ALL, then LC_MESSAGES, then LANG.
std::string SystemLocale(const std::function<const char*(const char*)>& environment);

}  // namespace Engine
