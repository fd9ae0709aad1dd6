// The pending result of an asynchronous asset load: done from the start of the next frame on, like
// every asynchronous load of the engine, and then holding the asset.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/scene/routine.h"
#include "engine/scene/tasks.h"

namespace KR7Application::Asset {

template <typename T>
class AssetLoadRequest {
public:
    // Completes with `asset` (not owned; the engine's resources keep it) at the next frame start.
    static AssetLoadRequest Start(std::string path, T* asset) {
        AssetLoadRequest request(std::move(path), asset);
        Engine::Tasks::Run(Complete(request._state));
        return request;
    }

    const std::string& Path() const { return _state->path; }
    bool IsDone() const { return _state->done; }
    // Null until IsDone().
    T* Asset() const { return _state->done ? _state->asset : nullptr; }

private:
    struct State {
        std::string path;
        T* asset = nullptr;
        bool done = false;
    };

    AssetLoadRequest(std::string path, T* asset)
        : _state(std::make_shared<State>(State{std::move(path), asset, false})) {}

    static Engine::Routine Complete(std::shared_ptr<State> state) {
        co_await Engine::WaitFrame{};
        state->done = true;
    }

    // Shared with the task that completes it, which may outlive the caller's copy.
    std::shared_ptr<State> _state;
};

}  // namespace KR7Application::Asset
