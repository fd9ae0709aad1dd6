/*
 * Loads the main sprite atlas and the audio clips on construction, then answers lookups for
 * sprites, display names and clips. An enumeration value goes through Entry to a constant table,
 * and the id found there goes to GetSprite, which tries FindSprite and then a replacement.
 * FindSprite asks the main atlas first and the vehicle thumbnails second. The thumbnails are
 * fetched on demand into a mutable member, so even a const lookup may write to the manager.
 */
#include "asset_manager/asset_manager.h"

#include <array>
#include <stdexcept>

#include "definitions/sprite_ids.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/runtime.h"
#include "engine/sprite/sprite_atlas.h"

namespace KR7Application::Asset {

namespace {

using Game::Model::CargoType;
using Game::Model::RarityType;
using Game::Model::StatType;

namespace SpriteIds = Game::Model::SpriteIds;

// Both fields are views that own nothing, so they must point at text that outlives the table, as
// the name literals do.
struct NamedSprite {
    std::string_view SpriteId;
    std::string_view Name;
};

// Indexed by the enumerations' values; the ids come from the one table the atlas is drawn from.
constexpr std::array<NamedSprite, 5> kRarities{{
    {SpriteIds::kRarity[0], "Common"},
    {SpriteIds::kRarity[1], "Rare"},
    {SpriteIds::kRarity[2], "Unique"},
    {SpriteIds::kRarity[3], "Epic"},
    {SpriteIds::kRarity[4], "Legendary"},
}};

// A cargo stat shows its material's sprite.
constexpr std::array<NamedSprite, 10> kStats{{
    {SpriteIds::kStat[0], "Power"},
    {SpriteIds::kStat[1], "Speed"},
    {SpriteIds::kStat[2], "Durability"},
    {SpriteIds::kStat[3], "Wear"},
    {SpriteIds::kStat[4], "Cargo"},
    {SpriteIds::kCargo[0], "Wood"},
    {SpriteIds::kCargo[1], "Coal"},
    {SpriteIds::kCargo[2], "Steel"},
    {SpriteIds::kCargo[3], "Oil"},
    {SpriteIds::kCargo[4], "Goods"},
}};

// Finds a row by the enumeration's numeric value, with the table's size as the limit: rarity 4
// reads the last of five rows, 5 throws "rarity is out of range: 5". Rows are matched by position
// alone, so reordering an enumeration means reordering its table.
template <typename Enum, typename Table>
const auto& Entry(const Table& table, Enum value, const char* parameter) {
    // Signed, so that a negative value is caught by the first test and reported with its sign.
    const auto index = static_cast<int64_t>(value);
    if (index < 0 || index >= static_cast<int64_t>(table.size())) {
        throw std::out_of_range(std::string(parameter) + " is out of range: " + std::to_string(index));
    }
    return table[static_cast<size_t>(index)];
}

}  // namespace

AssetManager::AssetManager(Game::Presentation::PresentationContext& context) : _context(context) {
    // Leaving here keeps the atlas null and the clip list empty, which the lookups below allow
    // for.
    if (!Engine::Runtime::Exists()) {
        Corvane::Common::Log::Warning("No engine runtime: no sprites or clips are loaded", "AssetManager");
        return;
    }
    // The resource is itself a shared pointer, so Load yields a pointer to one; copying it makes
    // this manager a co-owner.
    if (auto* atlas = Engine::Resources::Load<std::shared_ptr<const Engine::SpriteAtlas>>(MainSpriteAtlas)) {
        _mainAtlas = *atlas;
    }
    // Covers both cases: nothing registered under the path, and a registered pointer that is
    // empty.
    if (_mainAtlas == nullptr) {
        Corvane::Common::Log::Warning("Sprite atlas not found: " + std::string(MainSpriteAtlas),
                                      "AssetManager");
    }
    for (auto* clip : Engine::Resources::LoadAll<std::shared_ptr<const Engine::AudioClip>>(AudioClipsDir)) {
        // Null clips are left out here because GetAudioClip dereferences each entry without a
        // check.
        if (*clip != nullptr) {
            _audioClips.push_back(*clip);
        }
    }
}

AssetManager::~AssetManager() = default;

std::string_view AssetManager::CargoSpriteId(CargoType cargoType) {
    return Entry(SpriteIds::kCargo, cargoType, "cargoType");
}

std::string_view AssetManager::RaritySpriteId(RarityType rarity) {
    return Entry(kRarities, rarity, "rarity").SpriteId;
}

std::string_view AssetManager::StatSpriteId(StatType statType) {
    // Stat values 5 to 9 lead to cargo sprites: 5 gives SpriteIds::kCargo[0], the same id as cargo
    // type 0.
    return Entry(kStats, statType, "statType").SpriteId;
}

std::string_view AssetManager::GetRarityName(RarityType rarity) {
    return Entry(kRarities, rarity, "rarity").Name;
}

std::string_view AssetManager::GetStatName(StatType statType) {
    return Entry(kStats, statType, "statType").Name;
}

const Engine::Sprite* AssetManager::GetCargoSprite(CargoType cargoType) const {
    // A value outside the enumeration throws before the atlas is asked; the missing sprite only
    // covers ids that have no picture.
    return GetSprite(CargoSpriteId(cargoType), MissingSpriteId);
}

const Engine::Sprite* AssetManager::GetRaritySprite(RarityType rarity) const {
    return GetSprite(RaritySpriteId(rarity), MissingSpriteId);
}

const Engine::Sprite* AssetManager::GetStatSprite(StatType statType) const {
    return GetSprite(StatSpriteId(statType), MissingSpriteId);
}

const Engine::Sprite* AssetManager::GetSprite(std::string_view spriteId,
                                              std::string_view spriteMissingId) const {
    if (const Engine::Sprite* sprite = FindSprite(spriteId)) {
        return sprite;
    }
    Corvane::Common::Log::Debug("Sprite not found. Id=" + std::string(spriteId));
    // The replacement is looked up in the main atlas alone, not among the thumbnails.
    return _mainAtlas != nullptr ? _mainAtlas->GetSprite(spriteMissingId) : nullptr;
}

const Engine::Sprite* AssetManager::FindSprite(std::string_view spriteId) const {
    if (spriteId.empty()) {
        return nullptr;
    }
    if (_mainAtlas != nullptr) {
        if (const Engine::Sprite* sprite = _mainAtlas->GetSprite(spriteId)) {
            return sprite;
        }
    }
    // Reached also when there is no main atlas. For a name that both atlases hold, the main one
    // wins.
    const Engine::SpriteAtlas* thumbnails = VehicleThumbnails();
    return thumbnails != nullptr ? thumbnails->GetSprite(spriteId) : nullptr;
}

const Engine::SpriteAtlas* AssetManager::VehicleThumbnails() const {
    // A failed load is not remembered, so each call tries again until the atlas turns up; from
    // then on the cached pointer answers.
    if (_thumbnails == nullptr && Engine::Runtime::Exists()) {
        if (auto* atlas = Engine::Resources::Load<std::shared_ptr<const Engine::SpriteAtlas>>(VehicleThumbnailAtlas)) {
            _thumbnails = *atlas;
        }
    }
    return _thumbnails.get();
}

// Asks the atlases directly, since GetSprite would log a miss. A wagon with an unknown asset name
// skips the locomotive fallback and goes on to the "cargo" icon, then to the missing sprite.
const Engine::Sprite* AssetManager::GetVehicleThumbnail(std::string_view assetName, bool locomotive) const {
    if (const Engine::SpriteAtlas* thumbnails = VehicleThumbnails()) {
        if (const Engine::Sprite* own = assetName.empty() ? nullptr : thumbnails->GetSprite(assetName)) {
            return own;
        }
        if (locomotive) {
            if (const Engine::Sprite* fallback = thumbnails->GetSprite(FallbackLocomotiveThumbnail)) {
                return fallback;
            }
        }
    }
    if (_mainAtlas == nullptr) {
        return nullptr;
    }
    if (const Engine::Sprite* icon = _mainAtlas->GetSprite(locomotive ? LocomotiveIconId : WagonIconId)) {
        return icon;
    }
    return _mainAtlas->GetSprite(MissingSpriteId);
}

// Scans in load order, so the first of two clips with the same name wins. The returned pointer
// shares ownership and keeps the clip alive beyond this manager.
std::shared_ptr<const Engine::AudioClip> AssetManager::GetAudioClip(std::string_view audioId) const {
    for (const auto& clip : _audioClips) {
        if (clip->Name() == audioId) {
            return clip;
        }
    }
    return nullptr;
}

}  // namespace KR7Application::Asset
