#include "app/flow/presentation_context.h"

#include "framework/common_application.h"
#include "model/game_model_context.h"

namespace Game::Presentation {

PresentationContext::PresentationContext() = default;

PresentationContext::~PresentationContext() = default;

void PresentationContext::Init() {
    _gameModel = &_commonApplication->GetContext<Game::Model::GameModelContext>();
}

void PresentationContext::Dispose() {
    try {
        DisposeManagers();
    } catch (...) {
        // Dropped on purpose: a manager that fails to clean up must not keep the application alive.
    }
}

void PresentationContext::DisposeManagers() {}

}  // namespace Game::Presentation
