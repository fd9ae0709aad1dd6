// The progress of an asynchronous scene load or unload, for whoever started it.
#pragma once

#include <string>
#include <utility>

namespace Engine {

class SceneOperation {
public:
    explicit SceneOperation(std::string sceneName) : _sceneName(std::move(sceneName)) {}

    const std::string& SceneName() const { return _sceneName; }
    bool IsDone() const { return _done; }

private:
    friend class SceneManager;

    std::string _sceneName;
    bool _done = false;
};

}  // namespace Engine
