// How a scene load treats the scenes already loaded.
#pragma once

namespace Engine {

enum class LoadSceneMode {
    // Every loaded scene goes (objects kept by DontDestroyOnLoad stay); the new one becomes active.
    Single,
    // The new scene joins the loaded ones; the active scene stays.
    Additive,
};

}  // namespace Engine
