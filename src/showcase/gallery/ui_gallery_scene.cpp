/*
 * Builds the gallery screen in code: three cards side by side, a popup template and a message bar,
 * all on one canvas. Build creates the director first, then passes it to the card builders, which
 * hand it pointers to the widgets it drives and wire each key to call TakeOver and then Run.
 * Picture names are looked up in the one atlas that GalleryAtlas picks, and the widgets helper
 * carries that atlas to each builder. Order matters throughout: the popup manager must exist
 * before the popup parent, and parts added later to the canvas draw over earlier ones.
 */
#include "showcase/gallery/ui_gallery_scene.h"

#include <memory>
#include <string>

#include "content/art/main_sprite_atlas.h"
#include "content/assets/generated_assets.h"
#include "definitions/sprite_ids.h"
#include "engine/anim/animator.h"
#include "engine/anim/standard_ui_animations.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/sprite/sprite_atlas.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/font.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "showcase/gallery/gallery_list.h"
#include "showcase/gallery/gallery_popup.h"
#include "showcase/gallery/gallery_widgets.h"
#include "showcase/gallery/ui_gallery_director.h"
#include "ui/helpers/canvas_aspect_matcher.h"
#include "ui/helpers/floating_notification_text_behaviour.h"
#include "ui/popups/popup_manager.h"
#include "ui/popups/popup_parent_behaviour.h"
#include "ui/scroll/snap_to_scroll.h"

namespace Game::UI::Gallery {

namespace SpriteIds = Game::Model::SpriteIds;
namespace {

using Engine::UI::RectTransform;
using Engine::UI::TextAnchor;

// The cards stand at x -620, 0 and 620, so a width of 560 leaves a gap of 60 between neighbours. A
// wider card needs new positions in the three builders, and in PopupTemplate, which repeats -620.
constexpr glm::vec2 kCardSize{560.0f, 780.0f};
constexpr float kCardY = -50.0f;
// Used as the strip's visible width, the width of one page and the snap's unit. The three must
// stay equal, or a page at rest would show part of its neighbour.
constexpr float kStripCell = 480.0f;

// The game's atlas when the game registered it, else one made for the gallery (kept for the process:
// the sprites handed to images point into it).
const Engine::SpriteAtlas* GalleryAtlas() {
    using AtlasPtr = std::shared_ptr<const Engine::SpriteAtlas>;
    // Load gives a pointer to the stored shared_ptr, or null when there is none under this path.
    // The raw pointer returned takes no share in the atlas, so the registered one has to outlive
    // the gallery's images.
    if (auto* registered = Engine::Resources::Load<AtlasPtr>(Content::GeneratedAssets::kAtlasPath)) {
        return registered->get();
    }
    // Built only on the first call that gets this far, then reused, so loading the scene again
    // does not build a second atlas.
    static const AtlasPtr own = Content::GeneratedAssets::ToEngineAtlas(Content::MainSpriteAtlas::Build());
    return own.get();
}

// Makes the panel, title and blurb that the three cards share and returns the panel's rect.
// Callers hang their own widgets under it, so their positions are relative to the card and move
// with it.
RectTransform* Card(const GalleryWidgets& ui, Engine::Transform* parent, float x, const std::string& title,
                    const std::string& blurb) {
    RectTransform* card = GalleryWidgets::Rect("Card " + title, parent, {x, kCardY}, kCardSize);
    ui.AddImage(card, "ui_panel");
    RectTransform* heading =
        GalleryWidgets::Rect("Title", card->GetTransform(), {0.0f, 330.0f}, {500.0f, 64.0f});
    GalleryWidgets::AddText(heading, title, 44.0f, Palette::kInk, TextAnchor::MiddleCenter)
        ->SetFontStyle(Engine::UI::FontStyle::Bold);
    RectTransform* text =
        GalleryWidgets::Rect("Blurb", card->GetTransform(), {0.0f, 262.0f}, {490.0f, 70.0f});
    GalleryWidgets::AddText(text, blurb, 26.0f, Palette::kInkSoft, TextAnchor::UpperCenter)->SetWrap(true);
    return card;
}

// Fills only the upper part of the card with keys and text. The lower part stays empty because the
// popup opens over it, at the place set in PopupTemplate.
void BuildPopupCard(const GalleryWidgets& ui, UiGalleryDirector& director, Engine::Transform* canvas) {
    RectTransform* card =
        Card(ui, canvas, -620.0f, "Popups", "A window that scales and fades in, and out again.");
    Engine::UI::Button* open = ui.MakeButton("Open", card->GetTransform(), {-125.0f, 150.0f}, {220.0f, 90.0f},
                                             "Open", "ui_button_confirm");
    // The listener holds a reference to the director, a component of the canvas object this key
    // hangs under, so it must not outlive that object. TakeOver goes first so that the loop is
    // already stopped when the step runs.
    open->OnClick().AddPersistentListener([&director] {
        director.TakeOver();
        director.Run(UiGalleryDirector::Step::OpenPopup);
    });
    Engine::UI::Button* close =
        ui.MakeButton("Close", card->GetTransform(), {125.0f, 150.0f}, {220.0f, 90.0f}, "Close");
    close->OnClick().AddPersistentListener([&director] {
        director.TakeOver();
        director.Run(UiGalleryDirector::Step::ClosePopup);
    });
    RectTransform* status =
        GalleryWidgets::Rect("Status", card->GetTransform(), {0.0f, 65.0f}, {490.0f, 50.0f});
    // This first text has to match the state the scene starts in: nothing in Build opens a popup.
    director.PopupStatus = GalleryWidgets::AddText(status, "The popup is closed.", 30.0f, Palette::kInk,
                                                   TextAnchor::MiddleCenter);
    RectTransform* hint = GalleryWidgets::Rect("Hint", card->GetTransform(), {0.0f, -5.0f}, {490.0f, 80.0f});
    GalleryWidgets::AddText(hint, "Esc closes the topmost popup.\nA press on any key stops the autoplay.",
                            24.0f, Palette::kInkSoft, TextAnchor::MiddleCenter)
        ->SetWrap(true);
}

void BuildListCard(const GalleryWidgets& ui, UiGalleryDirector& director, Engine::Transform* canvas) {
    RectTransform* card = Card(ui, canvas, 0.0f, "Animated list", "Entries glide, fade in and fade out.");
    const std::pair<const char*, UiGalleryDirector::Step> filters[] = {
        {"All", UiGalleryDirector::Step::FilterAll},
        {"Rare+", UiGalleryDirector::Step::FilterRare},
        {"Cargo", UiGalleryDirector::Step::FilterCargo},
    };
    // The keys land at -170, 0 and 170. Each is 160 wide, so the step of 170 leaves 10 between
    // them; a fourth filter would need a new start to keep the row centred.
    float x = -170.0f;
    for (const auto& [caption, step] : filters) {
        Engine::UI::Button* button = ui.MakeButton(std::string("Filter ") + caption, card->GetTransform(),
                                                   {x, 175.0f}, {160.0f, 76.0f}, caption);
        // Both names of the binding refer into the local array, which is gone once this function
        // returns. The init capture copies the step into the listener, so a later press does not
        // read the dead array.
        button->OnClick().AddPersistentListener([&director, step = step] {
            director.TakeOver();
            director.Run(step);
        });
        x += 170.0f;
    }
    RectTransform* status =
        GalleryWidgets::Rect("Status", card->GetTransform(), {0.0f, 112.0f}, {490.0f, 40.0f});
    // The 12 here is written out, as it is in the content height below. Both have to change along
    // with the number of entries in the list.
    director.ListStatus = GalleryWidgets::AddText(status, "All: 12 of 12 wagons", 26.0f, Palette::kInkSoft,
                                                  TextAnchor::MiddleCenter);

    RectTransform* view =
        GalleryWidgets::Rect("Scroll View", card->GetTransform(), {0.0f, -155.0f}, {500.0f, 460.0f});
    ui.AddImage(view, "ui_panel_dark", {1.0f, 1.0f, 1.0f, 0.55f});
    auto* scroll = view->GetGameObject()->AddComponent<Engine::UI::ScrollRect>();
    scroll->SetHorizontal(false);
    RectTransform* viewport = GalleryWidgets::Stretch("Viewport", view->GetTransform(), 10.0f);
    // Clips the entries to the viewport. The content is taller than the view, so without the mask
    // the rows scrolled out would draw over the rest of the card.
    viewport->GetGameObject()->AddComponent<Engine::UI::RectMask2D>();
    RectTransform* content =
        GalleryWidgets::Rect("Content", viewport->GetTransform(), {0.0f, 0.0f}, {480.0f, 0.0f});
    // The anchors span the viewport's top edge, so the content takes its width from the viewport
    // and the 480 given above no longer counts. The pivot on the top edge makes the height extend
    // downwards, with the first row at the top.
    content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    // With the side anchors apart, an x of 0 means exactly as wide as the viewport. The height is
    // 12 * 84 + 8 = 1016, far more than the 460 of the view, which is what gives the list
    // something to scroll.
    content->SetSizeDelta({0.0f, 12.0f * 84.0f + 8.0f});
    auto* layout = content->GetGameObject()->AddComponent<Engine::UI::VerticalLayoutGroup>();
    layout->SetSpacing(8.0f);
    layout->SetPadding({0.0f, 0.0f, 4.0f, 4.0f});
    layout->SetChildAlignment(TextAnchor::UpperCenter);
    scroll->SetViewport(viewport);
    scroll->SetContent(content);

    // The list component sits on the card while its entries go under content. Init runs before the
    // director gets the pointer, so the director does not hold a list that has no content or atlas
    // yet.
    auto* list = card->GetGameObject()->AddComponent<GalleryList>();
    list->Init(content, ui.atlas);
    director.List = list;
}

// Builds the pages, the snapping, the dots and the status line from one array. Order is what ties
// them together: page i, its name in PageNames and its dot in PageDots share the same index.
void BuildStripCard(const GalleryWidgets& ui, UiGalleryDirector& director, Engine::Transform* canvas) {
    RectTransform* card = Card(ui, canvas, 620.0f, "Paged strip", "Drag it: it snaps to the nearest page.");
    RectTransform* view =
        GalleryWidgets::Rect("Strip", card->GetTransform(), {0.0f, 40.0f}, {kStripCell, 380.0f});
    ui.AddImage(view, "ui_panel_dark", {1.0f, 1.0f, 1.0f, 0.55f});
    auto* scroll = view->GetGameObject()->AddComponent<Engine::UI::ScrollRect>();
    scroll->SetVertical(false);
    RectTransform* viewport = GalleryWidgets::Stretch("Viewport", view->GetTransform());
    viewport->GetGameObject()->AddComponent<Engine::UI::RectMask2D>();
    const std::pair<const char*, std::string_view> pages[] = {
        {"Wood", SpriteIds::kCargo[0]},
        {"Coal", SpriteIds::kCargo[1]},
        {"Steel", SpriteIds::kCargo[2]},
        {"Crude oil", SpriteIds::kCargo[3]},
        {"Goods", SpriteIds::kCargo[4]},
    };
    // The content width, the snap's page count and the number of dots all follow from this, so a
    // new page needs only a new row in the array. Five pages make the content 5 * 480 = 2400 wide.
    const int count = static_cast<int>(std::size(pages));
    RectTransform* content = GalleryWidgets::Rect("Content", viewport->GetTransform(), {0.0f, 0.0f},
                                                  {kStripCell * static_cast<float>(count), 380.0f});
    // Anchors and pivot sit at the left middle, so the strip starts at the viewport's left edge
    // with page 0 in view and the other pages run off to the right.
    content->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    content->SetPivot({0.0f, 0.5f});
    // The cells must stand edge to edge: page 2 then starts at 960, a whole multiple of the snap's
    // unit. Spacing or side padding here would shift the pages away from the places where the
    // strip comes to rest.
    auto* row = content->GetGameObject()->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    row->SetChildAlignment(TextAnchor::MiddleLeft);
    for (const auto& [name, sprite] : pages) {
        RectTransform* cell = GalleryWidgets::Rect(std::string("Page ") + name, content->GetTransform(),
                                                   {0.0f, 0.0f}, {kStripCell, 380.0f});
        RectTransform* icon =
            GalleryWidgets::Rect("Icon", cell->GetTransform(), {0.0f, 30.0f}, {220.0f, 220.0f});
        // The icon is left out of pointer hits, so a drag that starts on it reaches the strip
        // behind.
        ui.AddImage(icon, std::string(sprite))->SetRaycastTarget(false);
        RectTransform* label =
            GalleryWidgets::Rect("Name", cell->GetTransform(), {0.0f, -135.0f}, {400.0f, 60.0f});
        GalleryWidgets::AddText(label, name, 40.0f, Palette::kLight, TextAnchor::MiddleCenter);
        director.PageNames.emplace_back(name);
    }
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    auto* snap = view->GetGameObject()->AddComponent<Utils::SnapToScroll>();
    snap->UnitSize = kStripCell;
    snap->UnitCount = count;
    // The snap reports the page it settled on, and the director is told through this one callback,
    // whether a drag or a step moved the strip.
    snap->OnSnapPositionChanged = [&director](int page) { director.OnPageChanged(page); };
    director.Strip = snap;

    for (int i = 0; i < count; ++i) {
        // Centres the row of dots for any count. With five pages the middle index is 2, so the
        // dots stand at -88, -44, 0, 44 and 88.
        RectTransform* dot = GalleryWidgets::Rect(
            "Dot", card->GetTransform(), {(static_cast<float>(i) - (count - 1) * 0.5f) * 44.0f, -190.0f},
            {26.0f, 26.0f});
        director.PageDots.push_back(ui.AddImage(dot, "ui_round_button", Palette::kInkSoft));
    }
    RectTransform* status =
        GalleryWidgets::Rect("Status", card->GetTransform(), {0.0f, -250.0f}, {490.0f, 50.0f});
    director.StripStatus =
        GalleryWidgets::AddText(status, "", 28.0f, Palette::kInk, TextAnchor::MiddleCenter);
    Engine::UI::Button* next =
        ui.MakeButton("Next", card->GetTransform(), {0.0f, -330.0f}, {240.0f, 80.0f}, "Next page");
    next->OnClick().AddPersistentListener([&director] {
        director.TakeOver();
        director.Run(UiGalleryDirector::Step::NextPage);
    });
    // Sets the starting page by hand, since nothing has scrolled yet to report one. It comes last
    // because the names, dots and status text must already be in the director.
    director.OnPageChanged(0);
}

// Returns a recipe, not a popup: the function inside builds a fresh window under whichever parent
// it is given. It captures the widgets helper by value because it may run after Build has returned
// and its local helper is gone.
Engine::Template PopupTemplate(const GalleryWidgets& ui) {
    return Engine::Template("GalleryPopup", [ui](Engine::Transform* parent) {
        // Places the window over the free lower part of the popup card. With centred rects its top
        // edge is at -262 + 165 = -97, just under the card's hint, which ends at -50 - 5 - 40 =
        // -95, so the keys and the status stay visible.
        RectTransform* root =
            GalleryWidgets::Rect("GalleryPopup", parent, {-620.0f, -262.0f}, {600.0f, 330.0f});
        Engine::GameObject* object = root->GetGameObject();
        object->AddComponent<Engine::UI::CanvasGroup>();
        object->AddComponent<Engine::Animator>()->SetController(
            Engine::StandardUiAnimations::PopupController());
        ui.AddImage(root, "ui_panel", {1.0f, 0.98f, 0.92f, 1.0f});
        RectTransform* title =
            GalleryWidgets::Rect("Title", root->GetTransform(), {0.0f, 105.0f}, {540.0f, 70.0f});
        GalleryWidgets::AddText(title, "Power-up ready!", 46.0f, Palette::kInk, TextAnchor::MiddleCenter)
            ->SetFontStyle(Engine::UI::FontStyle::Bold);
        RectTransform* body =
            GalleryWidgets::Rect("Body", root->GetTransform(), {0.0f, 15.0f}, {540.0f, 100.0f});
        GalleryWidgets::AddText(body,
                                "Your train reached level <color=#1E8449>6</color>.\nCargo "
                                "<color=#2E86C1>+12%</color>, speed <color=#2E86C1>+5%</color>.",
                                30.0f, Palette::kInkSoft, TextAnchor::MiddleCenter);
        Engine::UI::Button* close = ui.MakeButton("Close", root->GetTransform(), {0.0f, -100.0f},
                                                  {240.0f, 80.0f}, "Great!", "ui_button_confirm");
        // The key gets no listener here. It is handed to the popup through CloseButtons, so it
        // works on the window it belongs to and needs no reference to the director.
        auto* popup = object->AddComponent<GalleryPopup>();
        popup->CloseButtons.push_back(close);
        return object;
    });
}

void BuildFloatingMessage(const GalleryWidgets& ui, Engine::Transform* canvas) {
    RectTransform* root = GalleryWidgets::Rect("FloatingMessage", canvas, {0.0f, -490.0f}, {900.0f, 76.0f});
    ui.AddImage(root, "ui_panel_dark", {1.0f, 1.0f, 1.0f, 0.9f})->SetRaycastTarget(false);
    auto* group = root->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>();
    // The bar starts invisible but stays active, and it lies on top of everything else. Not
    // blocking raycasts keeps it from swallowing presses meant for what is beneath it.
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(false);
    RectTransform* label = GalleryWidgets::Stretch("Text", root->GetTransform(), 8.0f);
    Engine::UI::Text* text =
        GalleryWidgets::AddText(label, "", 32.0f, Palette::kLight, TextAnchor::MiddleCenter);
    auto* floating = root->GetGameObject()->AddComponent<FloatingNotificationTextBehaviour>();
    floating->CanvasGroupComponent = group;
    floating->TextComponent = text;
}

}  // namespace

void UiGalleryScene::Register() {
    if (!Engine::SceneManager::IsRegistered(kName)) {
        // Only the function is stored under the name; no object is made until the scene is loaded.
        Engine::SceneManager::RegisterScene(std::string(kName), &UiGalleryScene::Build);
    }
}

// Creates the objects from back to front: backdrop, header, cards, popups, messages. The widgets
// helper is local, but the atlas it points to lives on after this function returns.
void UiGalleryScene::Build(Engine::Scene&) {
    GalleryWidgets ui;
    ui.atlas = GalleryAtlas();

    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();

    Engine::GameObject* canvasObject = Engine::GameObject::Create("Canvas");
    canvasObject->SetLayer(Engine::GameObject::kUiLayer);  // and so is everything built under it
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Engine::UI::Canvas>();
    canvasObject->AddComponent<Engine::UI::CanvasScaler>();
    // Wide phones follow the height, narrow screens the width: the whole layout always shows.
    canvasObject->AddComponent<Utils::CanvasAspectMatcher>();
    Engine::Transform* canvas = canvasObject->GetTransform();
    // The director first: its popup manager must exist before the popup parent looks for one.
    auto* director = canvasObject->AddComponent<UiGalleryDirector>();
    director->Popups = std::make_unique<Corvane::PopupController::PopupManager>();

    ui.AddImage(GalleryWidgets::Stretch("Backdrop", canvas), "ui_white", Palette::kBackdrop);
    RectTransform* header = GalleryWidgets::Rect("Header", canvas, {0.0f, 470.0f}, {1600.0f, 90.0f});
    GalleryWidgets::AddText(header, "Dozeline  ·  interface gallery", 60.0f, Palette::kLight,
                            TextAnchor::MiddleCenter)
        ->SetFontStyle(Engine::UI::FontStyle::Bold);

    BuildPopupCard(ui, *director, canvas);
    BuildListCard(ui, *director, canvas);
    BuildStripCard(ui, *director, canvas);

    RectTransform* popups = GalleryWidgets::Stretch("Popups", canvas);
    // The object is switched off while the popup parent is added, so the component does not wake
    // before its template is in place. Switching it on again starts it with both the template and
    // the director's popup manager ready.
    popups->GetGameObject()->SetActive(false);
    auto* parent = popups->GetGameObject()->AddComponent<Corvane::PopupController::PopupParentBehaviour>();
    parent->AddTemplate<GalleryPopup>(PopupTemplate(ui));
    popups->GetGameObject()->SetActive(true);
    // Messages draw over the popups.
    BuildFloatingMessage(ui, canvas);
}

}  // namespace Game::UI::Gallery
