/*
 * Connects a sink to the engine logger's callback and decides which messages reach it and in what
 * form. The callback captures a shared Link rather than the writer, so a late call finds null
 * instead of a destroyed object. A delivered message passes the level filter, is split into tag
 * and description, loses its logger frames and goes to WriteLogMessage.
 */
#include "framework/writer.h"

#include <algorithm>
#include <mutex>
#include <shared_mutex>
#include <string_view>
#include <vector>

namespace Corvane::Libraries::Logging {

struct Writer::Link {
    // Deliveries hold it shared; Dispose takes it exclusively to wait for them.
    std::shared_mutex mutex;
    // Null before StartReceiving() and after Dispose(); messages arriving then are dropped.
    std::atomic<Writer*> writer{nullptr};
};

namespace {

// The writer link whose sink runs on this thread. A sink that logs would feed itself: what it
// logs reaches no writer.
thread_local const void* tDeliveringLink = nullptr;

constexpr std::string_view kNoLogPrefix = "nolog";

// Ranks line up with the LogLevel values: Warning is 3, so level Warning (3) passes it and level
// Error (2) does not.
int Rank(Engine::LogType type) {
    switch (type) {
        case Engine::LogType::Exception:
            return 0;
        case Engine::LogType::Assert:
            return 1;
        case Engine::LogType::Error:
            return 2;
        case Engine::LogType::Warning:
            return 3;
        case Engine::LogType::Log:
            return 4;
    }
    return 4;
}

// The views point into text, which must outlive them. "a\n" gives two lines, "a" and "".
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

Writer::Writer(Logging::LogLevel logLevel) : _logLevel(logLevel), _link(std::make_shared<Link>()) {
    _callbackId = Engine::Logger::AddMessageCallback(
        [link = _link](const std::string& condition, const std::string& stacktrace, Engine::LogType type) {
            // Tested before locking, because a thread must not lock a shared_mutex it already
            // holds.
            if (tDeliveringLink != nullptr) {
                return;
            }
            std::shared_lock lock(link->mutex);
            Writer* writer = link->writer.load();
            if (writer == nullptr) {
                return;
            }
            // Resets the mark in a destructor, so a sink that throws does not leave this thread
            // muted.
            struct Delivering {
                explicit Delivering(const void* current) { tDeliveringLink = current; }
                ~Delivering() { tDeliveringLink = nullptr; }
            } delivering(link.get());
            writer->OnLogMessageReceived(condition, stacktrace, type);
        });
}

Writer::~Writer() {
    // A fallback: the derived part is gone by now, so OnDispose() would run this class's empty
    // version.
    Dispose();
}

void Writer::StartReceiving() {
    if (!_disposed) {
        _link->writer.store(this);
    }
}

void Writer::Dispose() {
    if (_disposed) {
        return;
    }
    _disposed = true;
    Engine::Logger::RemoveMessageCallback(_callbackId);
    // Cleared before the wait, so deliveries that start later find null and only those already
    // running hold it up.
    _link->writer.store(nullptr);
    // From inside this writer's own sink the delivery in progress is ours: nothing to wait for.
    if (tDeliveringLink != _link.get()) {
        // Gaining the exclusive lock proves that no delivery is left; it is released at once.
        std::unique_lock wait(_link->mutex);
    }
    OnDispose();
}

void Writer::OnLogMessageReceived(const std::string& condition, const std::string& stacktrace,
                                  Engine::LogType type) {
    if (!IsLogTypeAllowed(type) || condition.empty() || condition.starts_with(kNoLogPrefix)) {
        return;
    }
    std::string tag;
    std::string description;
    SplitCondition(condition, tag, description);
    WriteLogMessage(tag, description, CutLoggerStack(stacktrace), type);
}

bool Writer::IsLogTypeAllowed(Engine::LogType type) const {
    const Logging::LogLevel level = LogLevel();
    return level != Logging::LogLevel::None && Rank(type) <= static_cast<int>(level);
}

std::string Writer::CutLoggerStack(const std::string& stacktrace) {
    if (!stacktrace.starts_with(Engine::Logger::kLoggerFrame)) {
        return stacktrace;
    }
    const std::vector<std::string_view> lines = SplitLines(stacktrace);
    if (lines.size() <= 2) {
        return stacktrace;
    }
    std::string rest;
    // Joins the third line onward: "f0\nf1\nf2\nf3" gives "f2\nf3".
    for (std::size_t index = 2; index < lines.size(); ++index) {
        if (index > 2) {
            rest += '\n';
        }
        rest += lines[index];
    }
    return rest;
}

// For "[Net] lost" the "[" at 0 ends an empty piece, so start moves to 1; the "] " at 4 then ends
// "Net", and the description starts at 6.
void Writer::SplitCondition(const std::string& condition, std::string& tag, std::string& description) {
    tag.clear();
    description = condition;
    if (!condition.starts_with('[')) {
        return;
    }
    // Pieces are separated by "[" or "] "; empty pieces do not count, and the second piece is the
    // whole remainder after the separator that ends the first.
    std::size_t start = 0;
    while (start < condition.size()) {
        const std::size_t bracket = condition.find('[', start);
        const std::size_t closing = condition.find("] ", start);
        // npos is the largest value, so min picks whichever separator was found.
        const std::size_t end = std::min(bracket, closing);
        if (end == std::string::npos) {
            return;  // the only piece runs to the end
        }
        const std::size_t separatorLength = end == closing ? 2 : 1;
        if (end > start) {
            const std::size_t rest = end + separatorLength;
            // With nothing after the separator, as in "[Net] ", the empty tag and whole text set
            // above stay.
            if (rest < condition.size()) {
                tag = condition.substr(start, end - start);
                description = condition.substr(rest);
            }
            return;
        }
        start = end + separatorLength;
    }
}

}  // namespace Corvane::Libraries::Logging
