// A popup kind the parent can build on first request: the template that makes its object and the
// exact popup type the built object carries.
#pragma once

#include <typeindex>

#include "engine/scene/template.h"

namespace Corvane::PopupController {

struct PopupTemplate {
    std::type_index Type;
    Engine::Template ObjectTemplate;
};

}  // namespace Corvane::PopupController
