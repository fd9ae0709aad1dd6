/*
 * Gathers what can be told about the machine and the build from environment variables, system
 * files and system calls. Read fills most fields through helpers, and a helper whose source gives
 * nothing falls back to a placeholder, empty text or 0. The device identifier is the one fact with
 * state on disk: it is loaded from the data folder, or made and saved there when no valid one is
 * found.
 */
#include "engine/platform/device/device_facts.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <utility>

#include <fmt/format.h>

#include "engine/core/ascii_text.h"
#include "engine/core/logger.h"

#ifndef DOZELINE_APP_VERSION
// BuildAppVersion returns a view of this text, so a build that sets the macro must give a string
// literal.
#define DOZELINE_APP_VERSION "0.0.0"
#endif

namespace Engine {
namespace {

bool IsIdentifier(std::string_view text) {
    // The same form NewIdentifier writes; upper case is refused.
    return text.size() == 32 &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string NewIdentifier() {
    // An identity, not a game chance: the operating system's entropy, not the game's seeded source.
    std::random_device entropy;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        // The padding matters: 4 draws of 8 digits give the 32 characters IsIdentifier asks for,
        // even when a draw has leading zeros.
        id += fmt::format("{:08x}", static_cast<unsigned>(entropy()));
    }
    return id;
}

std::string FirstLine(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    // A file that cannot be opened gives an empty line. Trailing space is cut so that it cannot
    // make a kept identifier fail the length test.
    while (!line.empty() && IsAsciiSpace(line.back())) {
        line.pop_back();
    }
    return line;
}

std::string OsReleaseName() {
    std::ifstream file("/etc/os-release");
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind("PRETTY_NAME=", 0) == 0) {
            // 12 is the length of PRETTY_NAME=, and the value may be quoted: PRETTY_NAME="My
            // Linux" gives My Linux.
            std::string value = line.substr(12);
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')) {
                value = value.substr(1, value.size() - 2);
            }
            return value;
        }
    }
    return {};
}

std::string OperatingSystemText() {
    utsname names{};
    if (uname(&names) != 0) {
        return "Linux";
    }
    const std::string release = OsReleaseName();
    return release.empty() ? fmt::format("{} {} {}", names.sysname, names.release, names.machine)
                           : fmt::format("{} {} ({}) {}", names.sysname, names.release, release, names.machine);
}

std::string ModelText() {
    const std::string vendor = FirstLine("/sys/class/dmi/id/sys_vendor");
    const std::string product = FirstLine("/sys/class/dmi/id/product_name");
    // The product decides: a vendor alone still counts as unknown.
    if (product.empty()) {
        return std::string(DeviceFacts::kUnknownModel);
    }
    return vendor.empty() ? product : vendor + " " + product;
}

int PhysicalMemoryMegabytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) {
        return 0;
    }
    // Widened to 64 bits before multiplying: 4194304 pages of 4096 bytes give 16384.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

}  // namespace

std::string_view BuildAppVersion() {
    return DOZELINE_APP_VERSION;
}

std::string LoadOrCreateDeviceIdentifier(const std::string& dataFolder) {
    const std::filesystem::path path = std::filesystem::path(dataFolder) / DeviceFacts::kIdentifierFile;
    std::error_code error;
    // With error passed in, a failed check does not throw and counts as no file.
    if (std::filesystem::exists(path, error)) {
        const std::string kept = FirstLine(path);
        if (IsIdentifier(kept)) {
            return kept;
        }
        Logger::Write(LogType::Warning, fmt::format("[DeviceFacts] {} does not hold a device id; a new one replaces it",
                                                    path.string()));
    }
    const std::string id = NewIdentifier();
    // Written beside the real file and renamed over it, so a write that fails midway leaves the
    // real file untouched.
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream file(temporary, std::ios::trunc);
        file << id << '\n';
        // Buffered text may not reach the disk until later, so flush before testing the stream, or
        // a full disk could go unnoticed.
        file.flush();
        if (!file) {
            Logger::Write(LogType::Warning,
                          fmt::format("[DeviceFacts] {} cannot be written; the device id will change at the next start",
                                      path.string()));
            return id;
        }
    }
    std::filesystem::rename(temporary, path, error);
    // The new id is still returned and serves this run, though it was not saved.
    if (error) {
        std::filesystem::remove(temporary, error);
        Logger::Write(LogType::Warning,
                      fmt::format("[DeviceFacts] {} cannot be written; the device id will change at the next start",
                                  path.string()));
    }
    return id;
}

std::string LanguageNameOfLocale(std::string_view locale) {
    // The languages the engine has names for, by their ISO 639-1 code.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 42> kNames{{
        {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
        {"ca", "Catalan"},   {"zh", "Chinese"},    {"cs", "Czech"},      {"da", "Danish"},     {"nl", "Dutch"},
        {"en", "English"},   {"et", "Estonian"},   {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},
        {"de", "German"},    {"el", "Greek"},      {"he", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},
        {"id", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"},   {"ko", "Korean"},     {"lv", "Latvian"},
        {"lt", "Lithuanian"}, {"nb", "Norwegian"}, {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},
        {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},    {"sh", "SerboCroatian"}, {"sk", "Slovak"},
        {"sl", "Slovenian"}, {"es", "Spanish"},    {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},
        {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
    }};
    // "pt_BR.UTF-8" stops at the underscore and gives pt, Portuguese; "C" gives c, which is not in
    // the table and so counts as unknown.
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            break;
        }
        code += ToAsciiLower(c);
    }
    for (const auto& [iso, name] : kNames) {
        if (iso == code) {
            return std::string(name);
        }
    }
    return std::string(DeviceFacts::kUnknownLanguage);
}

std::string SystemLocale(const std::function<const char*(const char*)>& environment) {
    // The POSIX order: LC_ALL beats LC_MESSAGES, which beats LANG; a variable set to nothing
    // counts as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = environment(name); value != nullptr && *value != '\0') {
            return value;
        }
    }
    return {};
}

DeviceFacts DeviceFacts::Read(const std::string& dataFolder) {
    DeviceFacts facts;
    facts.UniqueIdentifier = LoadOrCreateDeviceIdentifier(dataFolder);
    facts.AppVersion = std::string(BuildAppVersion());
    facts.Language = LanguageNameOfLocale(SystemLocale([](const char* name) { return std::getenv(name); }));
    facts.OperatingSystem = OperatingSystemText();
    facts.Platform = "LinuxPlayer";
    facts.Model = ModelText();
    facts.SystemMemoryMegabytes = PhysicalMemoryMegabytes();
    return facts;
}

}  // namespace Engine
