// Assets by path ("DynamicPrefabs/Trains/Loco_01", "AudioClips/click"), as the content code registers
// them at start-up: templates, sprites, clips, configuration records. Paths have no extension and use
// '/'. Text shipped in resources/ is read with TextResources (engine/core/text_resources.h).
// The calls are static; the assets belong to the engine's Runtime and live as long as it does.
#pragma once

#include <any>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Resources {
public:
    // Keeps a copy of the asset under path (T must be copyable; keep a large asset behind a
    // std::shared_ptr). An empty path or one already taken is an error
    // (std::invalid_argument): pointers handed out by Load must stay valid.
    template <typename T>
    static void Register(std::string path, T asset) {
        Self().Add(std::move(path), std::any(std::move(asset)));
    }

    // The asset registered under path when it is a T, else null (the caller decides the fallback).
    template <typename T>
    static T* Load(std::string_view path) {
        std::any* asset = Self().Find(path);
        return asset != nullptr ? std::any_cast<T>(asset) : nullptr;
    }

    // Every T at folder or anywhere under it, in path order. An empty folder means every T.
    template <typename T>
    static std::vector<T*> LoadAll(std::string_view folder) {
        std::vector<T*> found;
        for (std::any* asset : Self().Under(folder)) {
            if (T* typed = std::any_cast<T>(asset)) {
                found.push_back(typed);
            }
        }
        return found;
    }

    static bool Contains(std::string_view path) { return Self().Find(path) != nullptr; }

    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

private:
    friend class Runtime;

    Resources() = default;
    static Resources& Self();

    void Add(std::string path, std::any asset);
    std::any* Find(std::string_view path);
    std::vector<std::any*> Under(std::string_view folder);

    std::map<std::string, std::any, std::less<>> _assets;
};

}  // namespace Engine
