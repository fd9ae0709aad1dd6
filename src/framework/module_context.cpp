/*
 * Ties a context to one application and then starts it.
 */
#include "framework/module_context.h"

#include <stdexcept>

namespace Corvane::Common {

void ModuleContext<void>::Inject(Common::CommonApplication* application) {
    if (application == nullptr) {
        throw std::invalid_argument("ModuleContext::Inject: null application");
    }
    if (_commonApplication != nullptr) {
        throw std::logic_error("ModuleContext::Inject: the context already belongs to an application");
    }
    // Set before Init() so that an override can already reach the application.
    _commonApplication = application;
    Init();
}

}  // namespace Corvane::Common
