// A picture of every vehicle model for the screens (the warehouse cards, the shop's rewards): each
// asset name's template drawn from the side and a little ahead, three-quarter on, on a transparent
// ground, into an atlas of its own under AssetManager::VehicleThumbnailAtlas, one sprite per asset
// name. Drawing all of them takes about a second on a software rasteriser, so the atlas is kept in
// the cache folder (VehicleThumbnailCache) and drawn again only when the models or the tables changed.
//
// Made step by step while the start screen shows, so the loading bar moves: Step() draws a few
// pictures and returns. The count per step is fixed, not a time, so a start takes the same frames on
// every machine and runs on a fixed frame step repeat exactly. Without a renderer (a headless run) nothing is drawn and the
// screens show the kind icons instead.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace Engine {
class Camera;
class GameObject;
class IRenderer;
class Material;
class SpriteAtlas;
struct SpriteTexture;
}  // namespace Engine

namespace Game::Model {
class Definitions;
}

namespace Content::World {

class VehicleThumbnails {
public:
    // One picture's size in the atlas: long and low, as a vehicle is.
    static constexpr int kCellWidth = 160;
    static constexpr int kCellHeight = 80;
    static constexpr int kColumns = 16;
    // Drawn this many times larger and shrunk, so edges come out smooth.
    static constexpr int kSupersample = 2;

    struct Entry {
        std::string name;
        bool locomotive = false;
        int eraOrMaterial = 0;
    };

    enum class Outcome {
        Pending,
        // Read from the cache folder, or already registered with this runtime.
        Reused,
        Drawn,
        // No renderer, or nothing could be drawn: no atlas; the screens use the kind icons.
        NotMade,
    };

    // The models to draw, in atlas order: the locomotives of the table, the fallback locomotive when
    // the table lacks it, then the wagons; each name once.
    static std::vector<Entry> Entries(const Game::Model::Definitions& definitions);
    // What the pictures are made from: the models' code, the table rows that pick them, the picture
    // size. A cache written for another key is stale.
    static std::string ContentKey(const std::vector<Entry>& entries);
    // <cache folder>/vehicle-thumbnails.bin
    static std::filesystem::path DefaultCacheFile();

    // renderer: what draws (IRenderer::Current() in the game), null for none. The vehicle templates
    // must be registered (VehicleTemplates::Register) before the first Step.
    VehicleThumbnails(const Game::Model::Definitions& definitions, Engine::IRenderer* renderer,
                      std::filesystem::path cacheFile = DefaultCacheFile());
    ~VehicleThumbnails();
    VehicleThumbnails(const VehicleThumbnails&) = delete;
    VehicleThumbnails& operator=(const VehicleThumbnails&) = delete;

    // Starts reading the kept atlas from the cache folder on a worker, for the first Step to take: the
    // start screen asks as it is built, so the file is read while its first frame is drawn. Does
    // nothing when the runtime already holds the pictures or a read has begun.
    void ReadAhead();

    // Draws up to `pictures` pictures (at least one); true once finished. The first step takes the
    // atlas the runtime already holds, or the one kept in the cache folder; else the last step
    // registers the atlas with the engine's resources and writes the cache.
    bool Step(int pictures);
    // Step until finished.
    Outcome MakeAll();

    bool Done() const { return _outcome != Outcome::Pending; }
    Outcome Result() const { return _outcome; }
    // 0 before the first step, 1 when done.
    float Progress() const;
    // The registered atlas; null until done, and for NotMade.
    const std::shared_ptr<const Engine::SpriteAtlas>& Atlas() const { return _atlas; }

private:
    struct Stage;
    struct Reading;

    bool Begin();
    void DrawNext();
    void Finish();
    void Publish(std::shared_ptr<const Engine::SpriteAtlas> atlas, Outcome outcome);
    std::vector<std::string> Names() const;

    std::vector<Entry> _entries;
    std::string _key;
    Engine::IRenderer* _renderer;
    std::filesystem::path _cacheFile;
    bool _begun = false;
    std::size_t _next = 0;
    std::shared_ptr<Engine::SpriteTexture> _texture;
    // Which pictures came out: a model whose template is missing or whose drawing failed gets none.
    std::vector<bool> _drawn;
    std::unique_ptr<Stage> _stage;
    // The read ReadAhead started; null when none was.
    std::unique_ptr<Reading> _reading;
    std::shared_ptr<const Engine::SpriteAtlas> _atlas;
    Outcome _outcome = Outcome::Pending;
    // Time spent drawing, for the log line that closes the making.
    double _drawMs = 0.0;
};

}  // namespace Content::World
