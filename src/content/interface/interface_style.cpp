/*
 * Builds the common pieces of the interface (images, captions, keys, bars, tabs, popup windows) as
 * game objects with their components already attached. Larger pieces are put together from smaller
 * ones: a rect is made first, then an image or text is added to it, with sprites looked up by id
 * in one atlas shared across the process. The builders attach no click handlers; they hand back
 * pointers to the parts so that the caller can wire and update them. Rarity colours and mark names
 * are plain lookups that need no atlas.
 */
#include "content/interface/interface_style.h"

#include <memory>

#include "content/art/main_sprite_atlas.h"
#include "content/assets/generated_assets.h"
#include "engine/anim/animator.h"
#include "engine/anim/standard_ui_animations.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/runtime.h"
#include "engine/sprite/sprite_atlas.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/helpers/fit_in_parent_behaviour.h"
#include "ui/helpers/state_machine_component.h"

namespace Content::Interface {

using Engine::UI::RectTransform;
using Engine::UI::TextAnchor;

namespace {

// Prefers an atlas already registered under the asset path and builds one if the lookup finds
// nothing. The raw pointer returned does not keep the atlas alive: the registered shared pointer
// or the static one does.
const Engine::SpriteAtlas* GameAtlas() {
    using AtlasPtr = std::shared_ptr<const Engine::SpriteAtlas>;
    if (auto* registered = Engine::Resources::Load<AtlasPtr>(GeneratedAssets::kAtlasPath)) {
        return registered->get();
    }
    // Made once for the process, and registered so that the asset manager finds the same sprites.
    static const AtlasPtr own = GeneratedAssets::ToEngineAtlas(MainSpriteAtlas::Build());
    // Without a runtime the atlas is still built and returned, just not registered. A later call
    // made once the runtime exists fails the lookup again, arrives here and registers the same
    // static atlas, so no second one is built.
    if (Engine::Runtime::Exists()) {
        Engine::Resources::Register(std::string(GeneratedAssets::kAtlasPath), own);
    }
    return own.get();
}

}  // namespace

Style::Style() : _atlas(GameAtlas()) {}

// Called for its side effect: the lookup registers the atlas if it is absent and a runtime exists.
// Repeated calls are harmless, since a registered atlas is found first.
void Style::RegisterGameAtlas() {
    GameAtlas();
}

// Gives null when there is no atlas, so callers must accept a null sprite, as AddImage does.
const Engine::Sprite* Style::Sprite(const std::string& id) const {
    return _atlas != nullptr ? _atlas->GetSprite(id) : nullptr;
}

RectTransform* Style::Rect(const std::string& name, Engine::Transform* parent, glm::vec2 position, glm::vec2 size) {
    return RectTransform::CreateCentred(name, parent, position, size);
}

// Uses one point as both anchors and as the pivot, so position is the offset from that point of
// the parent to the same point of the rect. With anchor (1, 1), position (-18, -18) and size 84 x
// 84, the rect's top right corner lies 18 in from the parent's, and its left edge 102 in.
RectTransform* Style::Anchored(const std::string& name, Engine::Transform* parent, glm::vec2 anchor,
                               glm::vec2 position, glm::vec2 size) {
    RectTransform* rect = Rect(name, parent, position, size);
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    // Set again after the anchors and pivot, because the position given at creation was measured
    // for a centred rect.
    rect->SetAnchoredPosition(position);
    return rect;
}

// A positive margin insets the rect from its parent's edges; a negative one makes it larger than
// the parent, as the popup backdrop needs.
RectTransform* Style::Stretch(const std::string& name, Engine::Transform* parent, float margin) {
    return RectTransform::CreateStretched(name, parent, margin);
}

Engine::UI::Image* Style::AddImage(RectTransform* rect, const std::string& sprite, glm::vec4 colour) const {
    auto* image = rect->GetGameObject()->AddComponent<Engine::UI::Image>();
    const Engine::Sprite* found = Sprite(sprite);
    image->SetSprite(found);
    // Nine-slice sprites keep their corners undistorted when stretched, so the sprite itself
    // decides the image type. A caller wanting another type must set it after this method returns.
    if (found != nullptr && found->IsNineSlice()) {
        image->SetType(Engine::UI::Image::Type::Sliced);
    }
    image->SetColour(colour);
    return image;
}

Engine::UI::Text* Style::AddText(RectTransform* rect, const std::string& text, float size, glm::vec4 colour,
                                 TextAnchor alignment, bool bold) {
    auto* label = rect->GetGameObject()->AddComponent<Engine::UI::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColour(colour);
    label->SetAlignment(alignment);
    // Captions lie over keys and tabs, so they must let taps through to the button's own image.
    label->SetRaycastTarget(false);
    if (bold) {
        label->SetFontStyle(Engine::UI::FontStyle::Bold);
    }
    return label;
}

Engine::UI::Image* Style::Panel(RectTransform* rect, bool dark) const {
    return dark ? AddImage(rect, "ui_panel_dark", {1.0f, 1.0f, 1.0f, 0.88f}) : AddImage(rect, "ui_panel");
}

// The look changes the sprite and the caption colour alone. The button component is added the same
// way for every look, so a Disabled look does not by itself stop clicks.
Engine::UI::Button* Style::Key(const std::string& name, Engine::Transform* parent, glm::vec2 position, glm::vec2 size,
                               const std::string& caption, KeyLook look) const {
    RectTransform* rect = Rect(name, parent, position, size);
    const char* sprite = look == KeyLook::Confirm ? "ui_button_confirm"
                         : look == KeyLook::Disabled ? "ui_button_disabled"
                                                     : "ui_button";
    AddImage(rect, sprite);
    auto* button = rect->GetGameObject()->AddComponent<Engine::UI::Button>();
    RectTransform* label = Stretch("Caption", rect->GetTransform(), 8.0f);
    // The pale grey of an "off" key needs dark text to read.
    AddText(label, caption, TextSize::kKey, look == KeyLook::Disabled ? Palette::kInkSoft : Palette::kLight,
            TextAnchor::MiddleCenter, true);
    return button;
}

Engine::UI::Button* Style::IconKey(const std::string& name, Engine::Transform* parent, glm::vec2 position, float size,
                                   const std::string& icon) const {
    RectTransform* rect = Rect(name, parent, position, {size, size});
    AddImage(rect, "ui_round_button");
    auto* button = rect->GetGameObject()->AddComponent<Engine::UI::Button>();
    // The inset grows with the key, keeping the icon in proportion: a key of size 100 gets a
    // margin of 17.
    RectTransform* iconRect = Stretch("Icon", rect->GetTransform(), size * 0.17f);
    AddImage(iconRect, icon)->SetRaycastTarget(false);
    return button;
}

// The bar starts empty, with a fill amount of 0 and a blank label; the caller drives both through
// the returned pointers. Neither the back nor the fill takes taps.
ProgressBar Style::Bar(const std::string& name, Engine::Transform* parent, glm::vec2 position, glm::vec2 size,
                       glm::vec4 fillColour) const {
    ProgressBar bar;
    bar.Root = Rect(name, parent, position, size);
    AddImage(bar.Root, "ui_progress_back")->SetRaycastTarget(false);
    RectTransform* fillRect = Stretch("Fill", bar.Root->GetTransform(), 5.0f);
    bar.Fill = AddImage(fillRect, "ui_white", fillColour);
    // Must follow AddImage, which may have chosen the sliced type; the fill amount needs the
    // filled type to have an effect.
    bar.Fill->SetType(Engine::UI::Image::Type::Filled);
    bar.Fill->SetFillMethod(Engine::UI::Image::FillMethod::Horizontal);
    bar.Fill->SetFillAmount(0.0f);
    bar.Fill->SetRaycastTarget(false);
    RectTransform* label = Stretch("Label", bar.Root->GetTransform());
    bar.Label = AddText(label, "", TextSize::kSmall, Palette::kLight, TextAnchor::MiddleCenter, true);
    return bar;
}

// Tabs start with the inactive sprite at position zero, leaving placement and selection to the
// caller. Background is returned so that its sprite can be swapped for the one from TabSprite.
Tab Style::MakeTab(const std::string& name, Engine::Transform* parent, glm::vec2 size, const std::string& caption) const {
    Tab tab;
    tab.Root = Rect(name, parent, {0.0f, 0.0f}, size);
    tab.Background = AddImage(tab.Root, "ui_tab_inactive");
    tab.Button = tab.Root->GetGameObject()->AddComponent<Engine::UI::Button>();
    RectTransform* label = Stretch("Caption", tab.Root->GetTransform(), 6.0f);
    tab.Label = AddText(label, caption, TextSize::kBody, Palette::kInk, TextAnchor::MiddleCenter, true);
    return tab;
}

const Engine::Sprite* Style::TabSprite(bool active) const {
    return Sprite(active ? "ui_tab_active" : "ui_tab_inactive");
}


// Each state enables its own page and disables the other, so entering either one leaves a single
// page showing. No state is entered here, so the pages keep their present visibility until the
// machine is switched.
StateMachineComponent* Style::TwoPages(Engine::GameObject* owner, const std::string& firstName,
                                       Engine::GameObject* firstPage, const std::string& secondName,
                                       Engine::GameObject* secondPage) {
    auto* machine = owner->AddComponent<StateMachineComponent>();
    StateMachineComponent::HierarchyState first;
    first.Name = firstName;
    first.ObjectsToEnable = {firstPage};
    first.ObjectsToDisable = {secondPage};
    StateMachineComponent::HierarchyState second;
    second.Name = secondName;
    second.ObjectsToEnable = {secondPage};
    second.ObjectsToDisable = {firstPage};
    machine->MainStates = {first, second};
    return machine;
}

// Builds the root with its fade group and animator, then the backdrop, then the window holding the
// title and close key. The backdrop is made before the window so that it lies behind it.
PopupShell Style::Popup(const std::string& name, Engine::Transform* parent, glm::vec2 panelSize,
                        const std::string& title) const {
    PopupShell shell;
    RectTransform* root = Stretch(name, parent);
    shell.Root = root->GetGameObject();
    shell.Root->AddComponent<Engine::UI::CanvasGroup>();
    shell.Root->AddComponent<Engine::Animator>()->SetController(Engine::StandardUiAnimations::PopupController());
    // Larger than any screen, so the open animation's scale never uncovers an edge; it takes every
    // tap that misses the window, so nothing below the popup can be reached.
    RectTransform* backdrop = Stretch("Backdrop", root->GetTransform(), -2000.0f);
    // Stays a raycast target, unlike the icons and bars, since it has to catch taps.
    AddImage(backdrop, "ui_white", Palette::kBackdrop);
    shell.Panel = Rect("Window", root->GetTransform(), {0.0f, 0.0f}, panelSize);
    Panel(shell.Panel);
    // Laid out for 1920 x 1080 at 100 %: larger interface sizes shrink the window back onto the screen.
    shell.Panel->GetGameObject()->AddComponent<FitInParentBehaviour>();
    // The title box is centred and 200 narrower than the window, leaving 100 free on either side,
    // about the 18 + 84 = 102 that the close key takes up. A window 1000 wide gets a title box of
    // 800; panelSize.x must be well above 200 for the title to have any room.
    RectTransform* titleRect =
        Anchored("Title", shell.Panel->GetTransform(), {0.5f, 1.0f}, {0.0f, -24.0f}, {panelSize.x - 200.0f, 70.0f});
    shell.Title = AddText(titleRect, title, TextSize::kTitle, Palette::kInk, TextAnchor::MiddleCenter, true);
    RectTransform* closeRect =
        Anchored("CloseKey", shell.Panel->GetTransform(), {1.0f, 1.0f}, {-18.0f, -18.0f}, {84.0f, 84.0f});
    AddImage(closeRect, "ui_round_button");
    shell.Close = closeRect->GetGameObject()->AddComponent<Engine::UI::Button>();
    AddImage(Stretch("Icon", closeRect->GetTransform(), 16.0f), "icon_close")->SetRaycastTarget(false);
    return shell;
}

// The white after the switch covers a value outside the five listed. A new rarity needs a case
// both here and in RarityMark.
Engine::Color Style::RarityColour(Game::Model::RarityType rarity) {
    switch (rarity) {
        case Game::Model::RarityType::Common: return Engine::Color(0.40f, 0.43f, 0.47f);
        case Game::Model::RarityType::Rare: return Engine::Color(0.16f, 0.42f, 0.86f);
        case Game::Model::RarityType::Unique: return Engine::Color(0.15f, 0.60f, 0.25f);
        case Game::Model::RarityType::Epic: return Engine::Color(0.55f, 0.24f, 0.78f);
        case Game::Model::RarityType::Legendary: return Engine::Color(0.93f, 0.50f, 0.05f);
    }
    return Engine::Color::White();
}

// Returns a name rather than a sprite, so it works without a Style or an atlas. Values outside the
// five listed give "missing".
std::string Style::RarityMark(Game::Model::RarityType rarity) {
    switch (rarity) {
        case Game::Model::RarityType::Common: return "rarity_common";
        case Game::Model::RarityType::Rare: return "rarity_rare";
        case Game::Model::RarityType::Unique: return "rarity_unique";
        case Game::Model::RarityType::Epic: return "rarity_epic";
        case Game::Model::RarityType::Legendary: return "rarity_legendary";
    }
    return "missing";
}

}  // namespace Content::Interface
