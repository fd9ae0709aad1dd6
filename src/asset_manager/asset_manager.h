// The presentation's one door to packaged assets: the main sprite atlas, every audio clip, the sprite
// ids and display names of the game's enumerations, and templates by path. Everything it holds is
// loaded once, when the presentation context creates it at start-up; lookups during play never touch
// storage.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "asset_manager/asset_load_request.h"
#include "definitions/enums.h"
#include "definitions/sprite_ids.h"
#include "engine/scene/resources.h"
#include "framework/log.h"

namespace Engine {
class AudioClip;
class SpriteAtlas;
struct Sprite;
}  // namespace Engine

namespace Game::Presentation {
class PresentationContext;
}

namespace KR7Application::Asset {

class AssetManager {
public:
    static constexpr std::string_view TemplatesDir = "DynamicPrefabs/";
    static constexpr std::string_view AudioClipsDir = "AudioClips";
    static constexpr std::string_view MainSpriteAtlas = "Atlas/MainSpriteAtlas";
    // The pictures of the vehicle models, one sprite per asset name, made while the game starts.
    static constexpr std::string_view VehicleThumbnailAtlas = "Atlas/VehicleThumbnails";
    // The locomotive whose picture stands in for a locomotive model that has none.
    static constexpr std::string_view FallbackLocomotiveThumbnail = "Prussian_P8";
    // The kinds' icons, for a run in which no thumbnails were made.
    static constexpr std::string_view LocomotiveIconId = "icon_train";
    static constexpr std::string_view WagonIconId = "cargo";
    // What a sprite id missing from the atlas is replaced by.
    static constexpr std::string_view MissingSpriteId = Game::Model::SpriteIds::kMissing;

    // Loads the atlas (a warning when there is none: every sprite lookup then yields null) and every
    // clip under AudioClipsDir, in path order.
    explicit AssetManager(Game::Presentation::PresentationContext& context);
    ~AssetManager();
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    // Sprite ids and display names by enumeration. A value outside its enumeration is a programming
    // error: std::out_of_range naming the parameter ("cargoType", "rarity", "statType").
    static std::string_view CargoSpriteId(Game::Model::CargoType cargoType);
    static std::string_view RaritySpriteId(Game::Model::RarityType rarity);
    static std::string_view StatSpriteId(Game::Model::StatType statType);
    static std::string_view GetRarityName(Game::Model::RarityType rarity);
    static std::string_view GetStatName(Game::Model::StatType statType);

    // The sprite of the id's table, or the "missing" sprite (GetSprite).
    const Engine::Sprite* GetCargoSprite(Game::Model::CargoType cargoType) const;
    const Engine::Sprite* GetRaritySprite(Game::Model::RarityType rarity) const;
    const Engine::Sprite* GetStatSprite(Game::Model::StatType statType) const;

    // FindSprite(spriteId); when that finds nothing, a debug line "Sprite not found. Id=<id>" and the
    // atlas sprite named spriteMissingId (null when that is missing too).
    const Engine::Sprite* GetSprite(std::string_view spriteId, std::string_view spriteMissingId) const;
    // Null for an empty id, an id the atlas lacks, or no atlas. The vehicle thumbnails count as part
    // of the atlas once they are made: a thumbnail is found by its asset name.
    const Engine::Sprite* FindSprite(std::string_view spriteId) const;

    // The picture of a vehicle model for the screens: the thumbnail of its asset name; for a
    // locomotive that has none, the fallback locomotive's; then the kind's icon (all a run without
    // thumbnails shows); the "missing" sprite last. Never logs: a missing picture is expected there.
    const Engine::Sprite* GetVehicleThumbnail(std::string_view assetName, bool locomotive) const;
    // The atlas of the vehicle thumbnails; null until they are made, and in a run that makes none.
    const Engine::SpriteAtlas* VehicleThumbnails() const;

    // The first loaded clip whose name is exactly audioId; null when there is none (the caller
    // reports it).
    std::shared_ptr<const Engine::AudioClip> GetAudioClip(std::string_view audioId) const;
    const std::vector<std::shared_ptr<const Engine::AudioClip>>& AudioClips() const { return _audioClips; }

    // The T registered under TemplatesDir + path; null, with the debug line "Couldn't load object:
    // <path>", when there is none. The engine's resources own it.
    template <typename T>
    T* LoadTemplate(std::string_view path) const {
        return LoadAsset<T>(path);
    }
    template <typename T>
    T* LoadAsset(std::string_view path) const {
        T* asset = Engine::Resources::Load<T>(std::string(TemplatesDir) + std::string(path));
        if (asset == nullptr) {
            Corvane::Common::Log::Debug("Couldn't load object: " + std::string(path));
        }
        return asset;
    }
    // The T at path itself (no TemplatesDir in front), handed over at the next frame start. Nothing,
    // with the same debug line, when no asset is registered there to load.
    template <typename T>
    std::optional<AssetLoadRequest<T>> LoadAssetAsync(std::string_view path) const {
        T* asset = Engine::Resources::Load<T>(path);
        if (asset == nullptr) {
            Corvane::Common::Log::Debug("Couldn't load object: " + std::string(path));
            return std::nullopt;
        }
        return AssetLoadRequest<T>::Start(std::string(path), asset);
    }

    // The engine keeps every registered asset for its whole life and memory is freed when the last
    // owner lets go, so there is nothing to collect: kept so that presentation code can ask.
    void UnloadUnusedAssets() {}

private:
    Game::Presentation::PresentationContext& _context;  // not owned
    // Shared with the engine's resources, which registered it; kept here so sprites handed out stay
    // valid as long as this manager lives.
    std::shared_ptr<const Engine::SpriteAtlas> _mainAtlas;
    // Made after this manager (while the start screen shows): looked up until found.
    mutable std::shared_ptr<const Engine::SpriteAtlas> _thumbnails;
    // Shared with the resources and with every audio source playing one of them.
    std::vector<std::shared_ptr<const Engine::AudioClip>> _audioClips;
};

}  // namespace KR7Application::Asset
