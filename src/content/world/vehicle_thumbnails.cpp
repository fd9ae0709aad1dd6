/*
 * Fills one atlas texture with a small picture per vehicle model, or takes over an atlas that
 * already exists, and publishes it as an engine resource. The first Step runs Begin, which either
 * settles the outcome at once or prepares a blank texture. While pictures are still due, a Step
 * builds a stage, lets DrawNext pose, frame, render and shrink the next models, and takes the
 * stage down; the step that reaches the last entry runs Finish. An entry's index in _entries fixes
 * its cell, so drawing, sprite making and the cache check all depend on that one order. The work
 * ends when _outcome leaves Pending.
 */
#include "content/world/vehicle_thumbnails.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <fmt/format.h>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <limits>
#include <unordered_set>

#include "asset_manager/asset_manager.h"
#include "content/world/vehicle_look_digest.h"
#include "content/world/vehicle_thumbnail_cache.h"
#include "definitions/definitions.h"
#include "engine/core/paths.h"
#include "engine/render/built_in_shaders.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/math.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"
#include "engine/sprite/sprite_atlas.h"
#include "framework/log.h"
#include "world/ai_train_behaviour.h"
#include "world/ai_train_vehicle_behaviour.h"

namespace Content::World {

namespace {

using KR7Application::Asset::AssetManager;
using Log = Corvane::Common::Log;

constexpr const char* kTag = "VehicleThumbnails";
// The fallback locomotive may have no table row to take an era from. In this code the number goes
// into the content key and does not choose the picture.
constexpr int kFallbackEra = 1;
// Bumped when the way pictures are laid out changes in a way the code digest would not show.
constexpr int kLayoutVersion = 1;

// Far below the world (whose camera sees 5000 at most), so no other camera ever sees the stage.
constexpr glm::vec3 kStagePlace{0.0f, -40000.0f, 0.0f};
// Narrow, so a long vehicle keeps its proportions from end to end.
constexpr float kFieldOfView = 18.0f;
// From the vehicle towards the camera: to its right side, a little ahead and above, so the front
// and the side both show.
const glm::vec3 kViewDirection = glm::normalize(glm::vec3(1.0f, 0.36f, 0.58f));
// The picture's share the vehicle fills at most, across and up.
constexpr float kFill = 0.94f;

// The light of every picture: the side the camera sees in full sun, the top brighter still.
const Engine::ViewLight kLight{glm::normalize(glm::vec3(-0.45f, -0.80f, -0.25f)),
                               Engine::Color(0.78f, 0.76f, 0.72f, 1.0f)};
// Set on the stage's material as _AmbientLight, next to kLight, which is handed to the renderer
// with each picture.
const Engine::Color kAmbient(0.44f, 0.45f, 0.50f, 1.0f);

// DrawNext puts the asset name straight behind this prefix to get the template's resource path,
// adding no separator of its own.
std::string Folder(bool locomotive) {
    return std::string(locomotive ? AI::Trains::AITrainBehaviour::kLocomotivesFolder
                                  : AI::Trains::AITrainBehaviour::kWagonsFolder);
}

// Rounds up, so a part-filled last row still gets its full height: 16 entries give 1 row, 17 give
// 2, none give 0.
int Rows(std::size_t count) {
    return static_cast<int>((count + VehicleThumbnails::kColumns - 1) / VehicleThumbnails::kColumns);
}

// A sprite for every entry whose picture was drawn (drawn empty: all of them); a model without one
// falls back to the fallback locomotive's or its kind's icon where the screens look it up.
std::shared_ptr<const Engine::SpriteAtlas> MakeAtlas(const std::vector<VehicleThumbnails::Entry>& entries,
                                                     std::shared_ptr<Engine::SpriteTexture> texture,
                                                     const std::vector<bool>& drawn = {}) {
    // Kept for the whole game, and drawn from the GPU's copy once a screen shows one.
    texture->Pack();
    std::vector<Engine::Sprite> sprites;
    sprites.reserve(entries.size());
    // The cell comes from the entry's index, not from the number of sprites made so far, so a
    // skipped entry leaves its cell unused and moves no other. Entry 17 sits in column 1 of row 1,
    // its rectangle starting at x 160, y 80.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!drawn.empty() && !drawn[i]) {
            continue;
        }
        Engine::Sprite sprite;
        sprite.Name = entries[i].name;
        sprite.Texture = texture;
        sprite.Rect = Engine::SpriteRect{static_cast<int>(i % VehicleThumbnails::kColumns) * VehicleThumbnails::kCellWidth,
                                         static_cast<int>(i / VehicleThumbnails::kColumns) * VehicleThumbnails::kCellHeight,
                                         VehicleThumbnails::kCellWidth, VehicleThumbnails::kCellHeight};
        sprites.push_back(std::move(sprite));
    }
    // The sprites hold their own references to the texture, so the atlas can take this last one by
    // move.
    return std::make_shared<const Engine::SpriteAtlas>(std::string(AssetManager::VehicleThumbnailAtlas),
                                                       std::move(texture), std::move(sprites));
}

// Shrinks the supersampled picture into its cell, averaging colours by their coverage so that the
// edges fade into the transparent ground without a dark fringe.
void Shrink(const Engine::Image& big, Engine::SpriteTexture& atlas, int cellX, int cellY) {
    constexpr int s = VehicleThumbnails::kSupersample;
    const std::vector<uint8_t>& in = big.Pixels();
    for (int y = 0; y < VehicleThumbnails::kCellHeight; ++y) {
        for (int x = 0; x < VehicleThumbnails::kCellWidth; ++x) {
            float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
            for (int dy = 0; dy < s; ++dy) {
                for (int dx = 0; dx < s; ++dx) {
                    const std::size_t at = (static_cast<std::size_t>(y * s + dy) * big.Width() + (x * s + dx)) * 4;
                    const float alpha = in[at + 3] / 255.0f;
                    // Colours are summed weighted by alpha and divided by the summed alpha below.
                    // With one opaque pixel of red 200 and three clear ones, r is 200 and a is 1:
                    // the result keeps red 200 and gets alpha 64, where a plain average would have
                    // darkened the red to 50.
                    r += in[at] * alpha;
                    g += in[at + 1] * alpha;
                    b += in[at + 2] * alpha;
                    a += alpha;
                }
            }
            const std::size_t out = (static_cast<std::size_t>(cellY + y) * atlas.Width + (cellX + x)) * 4;
            // A block with no coverage at all would divide by zero; it becomes clear black
            // instead.
            const float inverse = a > 0.0f ? 1.0f / a : 0.0f;
            atlas.Pixels[out] = static_cast<uint8_t>(std::lround(r * inverse));
            atlas.Pixels[out + 1] = static_cast<uint8_t>(std::lround(g * inverse));
            atlas.Pixels[out + 2] = static_cast<uint8_t>(std::lround(b * inverse));
            atlas.Pixels[out + 3] = static_cast<uint8_t>(std::lround(a * 255.0f / (s * s)));
        }
    }
}

// Moves and turns the camera until the box fills the picture, centred: each pass measures where the
// box's corners land and corrects distance and aim by it.
void Frame(Engine::Camera& camera, const Engine::Bounds& box) {
    Engine::Transform* t = camera.GetTransform();
    // Half the picture's height at distance 1, about 0.158 for 18 degrees. The cells are twice as
    // wide as high, so tanX is about 0.317.
    const float tanY = std::tan(glm::radians(kFieldOfView) * 0.5f);
    const float tanX = tanY * camera.Aspect();
    glm::vec3 target = box.center;
    // A first guess from the half diagonal of the box: 6 units give a distance of about 38. The
    // floor of 1 keeps a tiny or flat box from putting the camera on its target.
    float distance = std::max(glm::length(box.extents) / tanY, 1.0f);
    // Perspective changes the outline whenever the camera moves, so one correction is not exact;
    // the passes repeat the measurement from the corrected place.
    for (int pass = 0; pass < 4; ++pass) {
        t->SetPosition(target + kViewDirection * distance);
        t->LookAt(target);
        // Read after the camera has been moved and turned, since the corners must be measured from
        // this pass's place.
        const glm::mat4 view = camera.WorldToCameraMatrix();
        float minX = std::numeric_limits<float>::max(), maxX = -minX, minY = minX, maxY = -minX;
        for (int corner = 0; corner < 8; ++corner) {
            // The three low bits of the corner number choose the sign on x, y and z, so 0 to 7 go
            // through all eight corners.
            const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
            const glm::vec4 p = view * glm::vec4(box.center + sign * box.extents, 1.0f);
            // Depth ahead of the camera is positive here. The floor keeps the divisions below from
            // meeting zero or a negative depth when the camera starts too close.
            const float z = std::max(p.z, 0.01f);
            minX = std::min(minX, p.x / z);
            maxX = std::max(maxX, p.x / z);
            minY = std::min(minY, p.y / z);
            maxY = std::max(maxY, p.y / z);
        }
        // Aim at the middle of what is seen, then step back or closer so the larger span fits.
        const glm::vec3 right = t->Right(), up = t->Up();
        // The middle of the spans is a slope, so times the distance it becomes a shift in world
        // units: a middle of 0.02 at distance 40 moves the target by 0.8.
        target += right * ((minX + maxX) * 0.5f * distance) + up * ((minY + maxY) * 0.5f * distance);
        // 1 means that the tighter direction fills exactly its share. Across, the wanted span is 2
        // * 0.317 * 0.94, about 0.6, so a measured span of 0.3 gives 0.5 and halves the distance,
        // unless the height asks for more.
        const float scale = std::max((maxX - minX) / (2.0f * tanX * kFill), (maxY - minY) / (2.0f * tanY * kFill));
        // Limits one pass to a quarter or four times the distance, so a poor measurement cannot
        // throw the camera far off.
        distance *= std::clamp(scale, 0.25f, 4.0f);
    }
    // The last pass corrected target and distance after placing the camera, so it has to be placed
    // once more.
    t->SetPosition(target + kViewDirection * distance);
    t->LookAt(target);
    // The clip planes lie one and a half half-diagonals before and behind the target. The extra
    // half leaves room for the target having moved off the box's centre; the near plane never
    // comes closer than 0.1.
    camera.SetNearClipPlane(std::max(distance - glm::length(box.extents) * 1.5f, 0.1f));
    camera.SetFarClipPlane(distance + glm::length(box.extents) * 1.5f);
}

}  // namespace

// The objects of one step: the stage root under which a vehicle stands for its picture, and the camera.
struct VehicleThumbnails::Stage {
    // Plain pointers to scene objects: the camera's object is a child of root, and Step hands root
    // to Destroy before it drops this struct.
    Engine::GameObject* root = nullptr;
    Engine::Camera* camera = nullptr;
    std::shared_ptr<Engine::Material> material;
    // 320 by 160 pixels, used again for each picture of a step; Shrink copies the result out
    // before the next one is drawn.
    Engine::Image picture{kCellWidth * kSupersample, kCellHeight * kSupersample};
};

// In atlas order. Finish stores this list in the cache and Begin compares it with the one read
// back.
std::vector<std::string> VehicleThumbnails::Names() const {
    std::vector<std::string> names;
    names.reserve(_entries.size());
    for (const Entry& entry : _entries) {
        names.push_back(entry.name);
    }
    return names;
}

std::vector<VehicleThumbnails::Entry> VehicleThumbnails::Entries(const Game::Model::Definitions& definitions) {
    std::vector<Entry> entries;
    std::unordered_set<std::string> seen;
    // The first use of a name wins. A fallback locomotive already in the table keeps the table's
    // era, and a wagon that shares a locomotive's name gets no entry of its own. Empty names are
    // dropped.
    auto add = [&](const std::string& name, bool locomotive, int eraOrMaterial) {
        if (!name.empty() && seen.insert(name).second) {
            entries.push_back(Entry{name, locomotive, eraOrMaterial});
        }
    };
    for (const auto& loco : definitions.LocomotiveAssets()) {
        add(loco.AssetName, true, loco.Era);
    }
    add(std::string(AI::Trains::AITrainBehaviour::kFallbackLocomotive), true, kFallbackEra);
    for (const auto& wagon : definitions.WagonAssets()) {
        add(wagon.AssetName, false, wagon.Material);
    }
    return entries;
}

std::string VehicleThumbnails::ContentKey(const std::vector<Entry>& entries) {
    // With two entries the key reads "look <digest> layout 1 cell 160x80/2 columns 16|A:L1|B:W0".
    // The entries stand in atlas order, so merely reordering the tables also makes a kept file
    // stale, as it must, because the cells move with them.
    std::string key = std::string("look ") + VehicleLookDigest() + " layout " + std::to_string(kLayoutVersion) +
                      " cell " + std::to_string(kCellWidth) + "x" + std::to_string(kCellHeight) + "/" +
                      std::to_string(kSupersample) + " columns " + std::to_string(kColumns);
    for (const Entry& entry : entries) {
        key += "|" + entry.name + (entry.locomotive ? ":L" : ":W") + std::to_string(entry.eraOrMaterial);
    }
    return key;
}

std::filesystem::path VehicleThumbnails::DefaultCacheFile() {
    return std::filesystem::path(Engine::Paths::CachePath()) / "vehicle-thumbnails.bin";
}

// _key is built from _entries, so _entries has to stay declared before it in the class. Nothing is
// read or drawn yet.
VehicleThumbnails::VehicleThumbnails(const Game::Model::Definitions& definitions, Engine::IRenderer* renderer,
                                     std::filesystem::path cacheFile)
    : _entries(Entries(definitions)), _key(ContentKey(_entries)), _renderer(renderer), _cacheFile(std::move(cacheFile)) {}

// What a read of the cache gives, made on ReadAhead's worker or in Begin.
struct VehicleThumbnails::Reading {
    // Owns all it refers to, so it can be handed from the worker to the thread that calls Begin.
    struct Result {
        VehicleThumbnailCache::ReadResult result = VehicleThumbnailCache::ReadResult::Missing;
        ThumbnailSheet sheet;
        std::shared_ptr<Engine::SpriteTexture> pixels = std::make_shared<Engine::SpriteTexture>();
        std::string why;
        double ms = 0.0;
    };
    // Comes from std::async, so destroying it before the result was taken waits for the worker to
    // end.
    std::future<Result> result;

    // Touches nothing but its arguments and what it makes: any thread.
    static Result Read(const std::filesystem::path& file, const std::string& key) {
        Result read;
        const auto start = std::chrono::steady_clock::now();
        read.result = VehicleThumbnailCache::Read(file, key, read.sheet, *read.pixels, read.why);
        if (read.result == VehicleThumbnailCache::ReadResult::Read) {
            // Packed here too, off the frame: the atlas keeps its pixels packed for the whole game.
            read.pixels->Pack();
        }
        read.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        return read;
    }
};

// Defined here, where Stage and Reading are complete types; the unique_ptr members could not
// delete them from the header.
VehicleThumbnails::~VehicleThumbnails() = default;

void VehicleThumbnails::ReadAhead() {
    // Once the first Step has begun, the cache has had its turn and a read would have no taker.
    if (_reading != nullptr || _begun ||
        Engine::Resources::Contains(std::string(AssetManager::VehicleThumbnailAtlas))) {
        return;
    }
    _reading = std::make_unique<Reading>();
    // The launch policy asks for a thread of its own; a deferred read would run in Begin and save
    // nothing. std::async copies the path and the key, so the worker does not touch this object.
    _reading->result = std::async(std::launch::async, &Reading::Read, _cacheFile, _key);
}

// Counts the entries gone through, with or without a picture: 5 of 20 give 0.25. Done is asked
// first because a reused atlas finishes with _next still 0, and the empty list is caught to avoid
// dividing by zero.
float VehicleThumbnails::Progress() const {
    if (Done()) {
        return 1.0f;
    }
    if (_entries.empty()) {
        return 0.0f;
    }
    return static_cast<float>(_next) / static_cast<float>(_entries.size());
}

VehicleThumbnails::Outcome VehicleThumbnails::MakeAll() {
    while (!Step(std::numeric_limits<int>::max())) {
    }
    return _outcome;
}

// Safe to call again after the end, when it returns true and does nothing. Begin runs once, in the
// first call; if it returns false it has already set the outcome.
bool VehicleThumbnails::Step(int pictures) {
    if (Done()) {
        return true;
    }
    if (!_begun) {
        _begun = true;
        if (!Begin()) {
            return true;
        }
    }
    // Built anew for each step and removed at its end, so no stage object is left standing between
    // steps.
    _stage = std::make_unique<Stage>();
    _stage->root = Engine::GameObject::Create("ThumbnailStage");
    _stage->root->GetTransform()->SetPosition(kStagePlace);
    Engine::GameObject* cameraObject = Engine::GameObject::Create("ThumbnailCamera", _stage->root->GetTransform());
    _stage->camera = cameraObject->AddComponent<Engine::Camera>();
    // Never one of the screen's cameras: it draws only when asked, into its picture.
    cameraObject->SetActive(false);
    _stage->camera->SetFieldOfView(kFieldOfView);
    _stage->camera->SetAspect(static_cast<float>(kCellWidth) / kCellHeight);
    // Clear ground with alpha 0: Shrink takes alpha as coverage, so an opaque background would
    // fill the whole cell.
    _stage->camera->SetBackgroundColor(Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    _stage->material = std::make_shared<Engine::Material>(Engine::BuiltInShaders::World(), "Thumbnail");
    _stage->material->SetColor("_AmbientLight", kAmbient);

    const auto start = std::chrono::steady_clock::now();
    // At least one entry per call, even for 0 or less, so a caller looping until true gets to the
    // end.
    for (int drawn = 0; drawn < std::max(pictures, 1) && _next < _entries.size(); ++drawn) {
        DrawNext();
    }
    _drawMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    _stage->root->SetActive(false);
    Engine::Object::Destroy(_stage->root);
    _stage.reset();
    // Also true at once for an empty list, which Finish then ends as NotMade.
    if (_next == _entries.size()) {
        Finish();
    }
    return Done();
}

// Returns true when pictures have to be drawn, false when the outcome is settled. The sources are
// tried from cheap to dear: the runtime's atlas, the cache file, then drawing. The renderer is
// asked about last, so a run without one can still use kept pictures.
bool VehicleThumbnails::Begin() {
    // A restart of the game keeps the runtime's assets, the pictures among them.
    if (auto* held = Engine::Resources::Load<std::shared_ptr<const Engine::SpriteAtlas>>(AssetManager::VehicleThumbnailAtlas)) {
        _atlas = *held;
        _outcome = Outcome::Reused;
        return false;
    }
    // Waits for the worker if it is still reading; without a read ahead the file is read here, on
    // the calling thread.
    Reading::Result read = _reading != nullptr ? _reading->result.get() : Reading::Read(_cacheFile, _key);
    _reading.reset();
    ThumbnailSheet& sheet = read.sheet;
    std::shared_ptr<Engine::SpriteTexture>& pixels = read.pixels;
    const std::string& why = read.why;
    switch (read.result) {
        case VehicleThumbnailCache::ReadResult::Read:
            Log::Debug(fmt::format("Read {} vehicle thumbnails from {} in {:.0f} ms", sheet.names.size(), _cacheFile.string(),
                                   read.ms),
                       kTag);
            // A matching key does not prove the layout, and the sprites are cut by this class's
            // own constants and entry order, so all of it is compared. For 20 entries the pixels
            // must be 2560 by 160: 16 columns of 160 and 2 rows of 80.
            if (sheet.names == Names() && sheet.cellWidth == kCellWidth && sheet.cellHeight == kCellHeight &&
                sheet.columns == kColumns && pixels->Width == kColumns * kCellWidth &&
                pixels->Height == Rows(_entries.size()) * kCellHeight) {
                pixels->Name = std::string(AssetManager::VehicleThumbnailAtlas);
                // No drawn flags are passed, as Finish writes the file only when every entry has
                // its picture.
                Publish(MakeAtlas(_entries, std::move(pixels)), Outcome::Reused);
                return false;
            }
            Log::Warning("The vehicle thumbnails in " + _cacheFile.string() +
                             " do not fit their own key (broken): drawing them again",
                         kTag);
            break;
        // No file yet, as on a first start, is not worth a warning.
        case VehicleThumbnailCache::ReadResult::Missing:
            break;
        case VehicleThumbnailCache::ReadResult::Broken:
            Log::Warning("The vehicle thumbnails in " + _cacheFile.string() + " are broken (" + why +
                             "): drawing them again",
                         kTag);
            break;
        case VehicleThumbnailCache::ReadResult::Stale:
            Log::Warning("The vehicle thumbnails in " + _cacheFile.string() + " are out of date (" + why +
                             "): drawing them again",
                         kTag);
            break;
    }
    if (_renderer == nullptr) {
        Log::Debug("Nothing draws in this run: no vehicle thumbnails, the screens show the kind icons", kTag);
        _outcome = Outcome::NotMade;
        return false;
    }
    auto texture = std::make_shared<Engine::SpriteTexture>();
    texture->Name = std::string(AssetManager::VehicleThumbnailAtlas);
    texture->Width = kColumns * kCellWidth;
    texture->Height = Rows(_entries.size()) * kCellHeight;
    // All zero is fully transparent, which is what the cell of a model that cannot be drawn keeps.
    // Widened to size_t before the multiplication, so a large atlas does not overflow int.
    texture->Pixels.assign(static_cast<std::size_t>(texture->Width) * texture->Height * 4, 0);
    _texture = std::move(texture);
    _drawn.assign(_entries.size(), false);
    return true;
}

void VehicleThumbnails::DrawNext() {
    // Moved on before anything can fail, so a model without a template is passed over and not
    // tried again in the next step.
    const std::size_t index = _next++;
    const Entry& entry = _entries[index];
    // The same cell arithmetic as in MakeAtlas; if one changes, the other has to follow, or the
    // sprites show the wrong models.
    const int cellX = static_cast<int>(index % kColumns) * kCellWidth;
    const int cellY = static_cast<int>(index / kColumns) * kCellHeight;
    const auto* vehicleTemplate = Engine::Resources::Load<Engine::Template>(Folder(entry.locomotive) + entry.name);
    if (vehicleTemplate == nullptr) {
        Log::Warning("No vehicle template for " + entry.name + ": it gets no thumbnail", kTag);
        return;
    }
    Engine::GameObject* vehicleObject = Engine::Object::Instantiate(*vehicleTemplate, _stage->root->GetTransform());
    if (auto* vehicle = vehicleObject->GetComponent<AI::Trains::AITrainVehicleBehaviour>()) {
        // Centred on the stage: the chain's offset is the vehicle's front.
        vehicle->UpdateVehiclesChainTransformation(Engine::Math::kForward, vehicle->Length / 2.0f);
    }
    bool any = false;
    Engine::Bounds box;
    glm::vec3 low(0.0f), high(0.0f);
    for (Engine::MeshRenderer* renderer : vehicleObject->GetComponentsInChildren<Engine::MeshRenderer>()) {
        // The stage's material replaces the model's own, so the picture takes its ambient light
        // from kAmbient.
        renderer->SetSharedMaterial(_stage->material);
        // World bounds, hence taken after the vehicle was moved into place above. The first box
        // starts the union, as starting from zero would stretch it from the stage to the world's
        // origin.
        const Engine::Bounds b = renderer->WorldBounds();
        low = any ? glm::min(low, b.Min()) : b.Min();
        high = any ? glm::max(high, b.Max()) : b.Max();
        any = true;
    }
    if (any) {
        box = Engine::Bounds((low + high) * 0.5f, (high - low) * 0.5f);
        Frame(*_stage->camera, box);
        // If there is nothing to render or the renderer fails, the flag stays false and MakeAtlas
        // makes no sprite for the entry.
        if (_renderer->RenderViewToImage(*_stage->camera, kLight, _stage->picture)) {
            Shrink(_stage->picture, *_texture, cellX, cellY);
            _drawn[index] = true;
        }
    }
    // The next vehicle of this step stands on the same spot, so this one is switched off before it
    // is given to Destroy and cannot show in that picture.
    vehicleObject->SetActive(false);
    Engine::Object::Destroy(vehicleObject);
}

// Has three ends: nothing drawn gives no atlas, some drawn gives an atlas with gaps that is not
// written, and all drawn gives one that is written and published.
void VehicleThumbnails::Finish() {
    const auto count = static_cast<std::size_t>(std::count(_drawn.begin(), _drawn.end(), true));
    if (count == 0) {
        Log::Warning("No vehicle thumbnail could be drawn: the screens show the kind icons", kTag);
        _texture.reset();
        _outcome = Outcome::NotMade;
        return;
    }
    if (count < _entries.size()) {
        // Kept only whole: a start that can draw them all should not be left with the gaps.
        Log::Warning(fmt::format("{} of {} vehicle thumbnails could not be drawn; they are not kept for the next start",
                                 _entries.size() - count, _entries.size()),
                     kTag);
        Publish(MakeAtlas(_entries, std::move(_texture), _drawn), Outcome::Drawn);
        return;
    }
    ThumbnailSheet sheet;
    sheet.key = _key;
    sheet.cellWidth = kCellWidth;
    sheet.cellHeight = kCellHeight;
    sheet.columns = kColumns;
    sheet.names = Names();
    std::string why;
    // Written before MakeAtlas, which packs the texture and takes it over. A failed write costs
    // the next start a redraw; this run still gets its atlas.
    if (!VehicleThumbnailCache::Write(_cacheFile, sheet, *_texture, why)) {
        Log::Warning("The vehicle thumbnails are not kept for the next start: " + why, kTag);
    }
    Log::Debug(fmt::format("Drew {} vehicle thumbnails in {:.0f} ms", _entries.size(), _drawMs), kTag);
    Publish(MakeAtlas(_entries, std::move(_texture)), Outcome::Drawn);
}

// Setting _outcome here is what makes Done true. The stored type has to stay the shared_ptr to a
// const atlas that Begin asks Resources for.
void VehicleThumbnails::Publish(std::shared_ptr<const Engine::SpriteAtlas> atlas, Outcome outcome) {
    const std::string path(AssetManager::VehicleThumbnailAtlas);
    if (!Engine::Resources::Contains(path)) {
        // Registered before the move below, which leaves `atlas` empty.
        Engine::Resources::Register(path, atlas);
    }
    _atlas = std::move(atlas);
    _outcome = outcome;
}

}  // namespace Content::World
