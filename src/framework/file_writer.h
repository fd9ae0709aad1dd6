// The log writer that keeps the messages in "log.txt" in the player's data folder. It appends to
// what earlier runs wrote, and flushes after every message, so the file is complete up to the last
// message at any moment.
#pragma once

#include <fstream>
#include <mutex>
#include <string>

#include "framework/writer.h"

namespace Corvane::Libraries::Logging {

class FileWriter final : public Writer {
public:
    // Opens (creating it when missing) "log.txt" in Engine::Paths::PersistentDataPath(), or in
    // folder; a file that cannot be opened fails with std::system_error.
    explicit FileWriter(Logging::LogLevel logLevel);
    FileWriter(Logging::LogLevel logLevel, const std::string& folder);
    ~FileWriter() override;

    const std::string& Path() const { return _path; }

protected:
    // One message: "[tag] description", its stack text and an empty line. Messages from several
    // threads are written one whole message at a time.
    void WriteLogMessage(const std::string& tag, const std::string& description,
                         const std::string& stacktrace, Engine::LogType type) override;
    void OnDispose() override;

private:
    std::string _path;
    std::mutex _mutex;  // guards _mFileStream
    std::fstream _mFileStream;
};

}  // namespace Corvane::Libraries::Logging
