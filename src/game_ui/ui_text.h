// Small helpers the display and its popups share: setting a label only when its text changes (so a
// steady frame re-lays and allocates nothing), showing and hiding, the current UTC time and the game
// model of the presentation.
#pragma once

#include <string_view>

#include "engine/core/date_time.h"

namespace Engine {
class Component;
class GameObject;
class Transform;
}  // namespace Engine

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

namespace Game::Model {
class GameModelContext;
class IGameModelContext;
}  // namespace Game::Model

namespace Game::Presentation::UI {

// Sets text on label when it differs from what it shows; a null label is skipped.
void SetLabel(Engine::UI::Text* label, std::string_view text);
// Sets text on one line in the label's rectangle: at `size` when it fits, else at the largest size
// down to `minSize` that fits, and at `minSize` cut short with "..." when even that is too wide.
// For names that come from the tables, whose length no layout can know.
void FitLabel(Engine::UI::Text* label, std::string_view text, float size, float minSize);
// Activates or deactivates the object of component (or the object); null is skipped.
void SetShown(Engine::Component* component, bool shown);
void SetShown(Engine::GameObject* object, bool shown);
// Lets the key take taps or not; one that cannot act fades to 45 %, so that the player sees it
// before tapping. A null key is skipped.
void SetKeyInteractable(Engine::UI::Button* key, bool value);
// Sizes a list's content rectangle along its layout group's axis to what its active children need
// (vertical: the height, else the width), so that its scroll view scrolls over all of them.
void FitContent(Engine::Transform* content, bool vertical);
// The game model of the presentation context; null when there is none.
Game::Model::IGameModelContext* GameModel();
// The model's own clock when there is a model, else the services' clock.
Engine::DateTime UtcNow();

}  // namespace Game::Presentation::UI
