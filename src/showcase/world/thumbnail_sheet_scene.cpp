/*
 * Lays the vehicle thumbnails out in a grid, in two stages. Build registers the vehicle templates,
 * creates the canvas and gives each entry a cell with a placeholder, noting image and asset name
 * in a SheetBehaviour slot. On the first frame that component's Start makes the pictures and swaps
 * them in. Without a presentation context or game model, Build leaves the scene empty.
 */
#include "showcase/world/thumbnail_sheet_scene.h"

#include <string>
#include <vector>

#include "asset_manager/asset_manager.h"
#include "app/presentation/presentation_context.h"
#include "content/interface/interface_style.h"
#include "content/world/vehicle_templates.h"
#include "content/world/vehicle_thumbnails.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/context_behavior.h"
#include "model/i_game_model_context.h"

namespace Game::Showcase {

namespace {

using Content::Interface::Style;
using Engine::UI::RectTransform;
using Engine::UI::TextAnchor;

// The distance from cell to cell; the picture itself is 4 smaller each way, 108 by 58, which
// leaves the gap.
constexpr glm::vec2 kCell{112.0f, 62.0f};

// Makes the pictures on its first frame (the vehicles' hooks must run, which they do not while a
// scene is being built), then hands each image its sprite through the asset manager.
class SheetBehaviour final : public Engine::Component {
public:
    // The image belongs to its game object and is only pointed to here; the name is a copy,
    // because the entries list is gone by the time Start runs.
    struct Slot {
        Engine::UI::Image* image;
        std::string assetName;
        bool locomotive;
    };
    std::vector<Slot> Slots;

protected:
    void Start() override {
        auto* context = Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext>::Context();
        // Checked again because Start runs later than Build. On return the cells keep their
        // placeholder.
        if (context == nullptr || context->GameModel() == nullptr) {
            return;
        }
        Content::World::VehicleThumbnails thumbnails(context->GameModel()->Definitions(), Engine::IRenderer::Current());
        // Must come before the loop, which asks the asset manager for the finished pictures by
        // name.
        thumbnails.MakeAll();
        for (const Slot& slot : Slots) {
            slot.image->SetSprite(context->AssetManager().GetVehicleThumbnail(slot.assetName, slot.locomotive));
        }
    }
};

void Build(Engine::Scene&) {
    auto* context = Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext>::Context();
    if (context == nullptr || context->GameModel() == nullptr) {
        return;
    }
    const Game::Model::Definitions& definitions = context->GameModel()->Definitions();
    Content::World::VehicleTemplates::Register(definitions);
    const Style ui;
    Engine::GameObject* canvasObject = Engine::GameObject::Create("Canvas");
    canvasObject->SetLayer(Engine::GameObject::kUiLayer);
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Engine::UI::Canvas>();
    canvasObject->AddComponent<Engine::UI::CanvasScaler>();
    Engine::Transform* root = canvasObject->GetTransform();
    ui.AddImage(Style::Stretch("Backdrop", root), "ui_white", glm::vec4(0.80f, 0.84f, 0.86f, 1.0f));
    ui.Panel(Style::Stretch("Card", root, 18.0f));
    Style::AddText(Style::Anchored("Title", root, {0.5f, 1.0f}, {0.0f, -70.0f}, {1600.0f, 60.0f}),
                   "Every locomotive and wagon, as the warehouse and the shop show them",
                   Content::Interface::TextSize::kTitle * 0.8f, Content::Interface::Palette::kInk,
                   TextAnchor::MiddleCenter, true);

    // Added before its slots are filled, which works because Start waits for the first frame. A
    // slot pushed after that would keep its placeholder.
    auto* sheet = canvasObject->AddComponent<SheetBehaviour>();
    const auto entries = Content::World::VehicleThumbnails::Entries(definitions);
    // Half the distance between the first and last column, so the grid is centred: -112 * 15 / 2 =
    // -840, and the columns run from -840 to 840.
    const float left = -kCell.x * (ThumbnailSheetScene::kColumns - 1) / 2.0f;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Fills row by row. Entry 17 gets column 1 and row 1, so x = -840 + 112 = -728 and y =
        // -150 - 62 = -212, measured from the top centre.
        const int column = static_cast<int>(i) % ThumbnailSheetScene::kColumns;
        const int row = static_cast<int>(i) / ThumbnailSheetScene::kColumns;
        RectTransform* cell = Style::Anchored(entries[i].name, root, {0.5f, 1.0f},
                                              {left + kCell.x * static_cast<float>(column),
                                               -150.0f - kCell.y * static_cast<float>(row)},
                                              kCell - glm::vec2(4.0f));
        Engine::UI::Image* image = ui.AddImage(cell, "missing");
        // Keeps a picture's proportions when they differ from the cell's.
        image->SetPreserveAspect(true);
        sheet->Slots.push_back({image, entries[i].name, entries[i].locomotive});
    }
}

}  // namespace

void ThumbnailSheetScene::Register() {
    if (!Engine::SceneManager::IsRegistered(kName)) {
        Engine::SceneManager::RegisterScene(std::string(kName), &Build);
    }
}

}  // namespace Game::Showcase
