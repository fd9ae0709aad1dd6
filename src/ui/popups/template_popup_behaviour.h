// The starting point for a new popup kind: a popup with nothing of its own yet.
#pragma once

#include "ui/popups/popup_behaviour.h"

namespace Corvane::PopupController {

class TemplatePopupBehaviour : public PopupBehaviour {};

}  // namespace Corvane::PopupController
