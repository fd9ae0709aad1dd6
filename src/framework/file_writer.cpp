/*
 * Formats each message the base class lets through into one block of text and appends it to an
 * open file. The mutex covers both writing and closing, so a message is never cut by a close.
 */
#include "framework/file_writer.h"

#include <cerrno>
#include <system_error>

#include "engine/core/paths.h"

namespace Corvane::Libraries::Logging {

FileWriter::FileWriter(Logging::LogLevel logLevel)
    : FileWriter(logLevel, Engine::Paths::PersistentDataPath()) {}

FileWriter::FileWriter(Logging::LogLevel logLevel, const std::string& folder)
    : Writer(logLevel), _path(folder + "/log.txt") {
    // Binary, so "\n" stays "\n" on every platform, as on the device.
    _mFileStream.open(_path, std::ios::in | std::ios::out | std::ios::app | std::ios::binary);
    if (!_mFileStream.is_open()) {
        throw std::system_error(errno, std::generic_category(), "FileWriter: cannot open " + _path);
    }
    // Comes last: from here on another thread may call WriteLogMessage, which needs the stream
    // open.
    StartReceiving();
}

FileWriter::~FileWriter() {
    Dispose();
}

void FileWriter::WriteLogMessage(const std::string& tag, const std::string& description,
                                 const std::string& stacktrace, Engine::LogType type) {
    std::string text;
    // The 6 counts the fixed characters: "[", "] ", "\n" and "\n\n" (1 + 2 + 1 + 2).
    text.reserve(tag.size() + description.size() + stacktrace.size() + 6);
    text += '[';
    text += tag;
    text += "] ";
    text += description;
    text += '\n';
    text += stacktrace;
    text += "\n\n";

    std::lock_guard lock(_mutex);
    // After OnDispose a message is dropped.
    if (!_mFileStream.is_open()) {
        return;
    }
    _mFileStream.write(text.data(), static_cast<std::streamsize>(text.size()));
    _mFileStream.flush();
}

void FileWriter::OnDispose() {
    std::lock_guard lock(_mutex);
    if (_mFileStream.is_open()) {
        _mFileStream.close();
    }
}

}  // namespace Corvane::Libraries::Logging
