// The interface sounds every part of the game may ask for by key, and the clip names behind them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Game::Presentation::Managers {

enum class GenericAudioClip : int32_t {
    popup_open = 0,
    popup_close = 1,
};

class GenericAudioClipFileNames {
public:
    GenericAudioClipFileNames() = delete;

    // "UI_open", "UI_close"; nothing for a value without a clip.
    static std::optional<std::string_view> GetFileName(GenericAudioClip clip);
};

}  // namespace Game::Presentation::Managers
