// Any bytes as one of the seven tables (the first byte picks which), the others as the first rows of the
// shipped ones: loading
// and the check for contradictions must end with tables or a message, and every message must stay short
// and printable whatever the cells hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "definitions/definitions.h"
#include "definitions/table_check.h"
#include "engine/core/logger.h"

namespace {

// Long enough for a message with a few quoted cells; a message quoting a whole huge cell is longer.
constexpr std::size_t kLongestMessage = 4096;

void CheckMessage(const std::string& text) {
    if (text.size() > kLongestMessage) {
        std::abort();
    }
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\n') || byte == 0x7f) {
            std::abort();
        }
    }
}

// The header and first rows of each shipped table, read once: enough for every query and check to have
// something to compare the fuzzed table with, and small enough that the fuzzed table is most of the work.
const std::map<std::string, std::optional<std::string>>& Shipped() {
    static const std::map<std::string, std::optional<std::string>> tables = [] {
        std::map<std::string, std::optional<std::string>> read;
        for (const std::string_view name : Game::Model::Definitions::kTableNames) {
            std::optional<std::string> text = Game::Model::Definitions::ShippedText(std::string(name));
            if (text) {
                std::size_t end = 0;
                for (int line = 0; line < 6 && end != std::string::npos; ++line) {
                    end = text->find('\n', end == 0 ? 0 : end + 1);
                }
                if (end != std::string::npos) {
                    text->resize(end + 1);
                }
            }
            read.emplace(std::string(name), std::move(text));
        }
        return read;
    }();
    return tables;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Logger::SetConsoleEnabled(false);
    // A stack text for every message would cost more than the input's own work.
    for (const Engine::LogType type : {Engine::LogType::Error, Engine::LogType::Assert, Engine::LogType::Warning,
                                       Engine::LogType::Log, Engine::LogType::Exception}) {
        Engine::Logger::SetStackTraceMode(type, Engine::StackTraceMode::None);
    }
    Engine::Logger::AddMessageCallback(
        [](const std::string& text, const std::string&, Engine::LogType) { CheckMessage(text); });
    if (!Shipped().at("main")) {
        std::abort();  // DOZELINE_RESOURCES must name the resources folder
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    using Game::Model::Definitions;
    const std::string table(Definitions::kTableNames[data[0] % Definitions::kTableNames.size()]);
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const Definitions::TextSource source = [&](const std::string& fileName) -> std::optional<std::string> {
        if (fileName == table) {
            return text;
        }
        return Shipped().at(fileName);
    };
    const Definitions definitions(source);
    for (const std::string& line : Game::Model::TableCheck::Contradictions(definitions)) {
        CheckMessage(line);
    }
    return 0;
}
