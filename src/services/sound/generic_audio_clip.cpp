/*
 * Maps a sound key to the clip name it is looked up by, and a value outside the enum to nullopt.
 */
#include "services/sound/generic_audio_clip.h"

namespace Game::Presentation::Managers {

std::optional<std::string_view> GenericAudioClipFileNames::GetFileName(GenericAudioClip clip) {
    switch (clip) {
        case GenericAudioClip::popup_open:
            return "UI_open";
        case GenericAudioClip::popup_close:
            return "UI_close";
    }
    return std::nullopt;
}

}  // namespace Game::Presentation::Managers
