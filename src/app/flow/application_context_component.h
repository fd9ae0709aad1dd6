// The host of the game's application; an object carrying it is the host template of "AppScene".
#pragma once

#include "app/flow/application_component.h"
#include "app/flow/dozeline.h"

namespace ApplicationNamespace {

class ApplicationContextComponent final : public Corvane::Common::ApplicationComponent<Dozeline> {};

}  // namespace ApplicationNamespace
