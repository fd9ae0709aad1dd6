// The gallery's popup: a card with a title, a line of rich text and a close key. Its kind is known to
// the popup parent only as a template, as most of the game's popups are.
#pragma once

#include "ui/popups/template_popup_behaviour.h"

namespace Game::UI::Gallery {

class GalleryPopup final : public Corvane::PopupController::TemplatePopupBehaviour {};

}  // namespace Game::UI::Gallery
