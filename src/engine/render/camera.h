// A perspective camera. It looks along its transform's forward (+z) with its up as the screen's up;
// the transform's scale is ignored. Screen positions are pixels from the bottom left of the screen
// (Engine::Screen), and the camera draws into PixelRect(), its normalised viewport rectangle scaled
// to the screen. Only enabled cameras render, lowest Depth() first.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/color.h"
#include "engine/input/rect.h"
#include "engine/scene/component.h"
#include "engine/scene/ray.h"

namespace Engine {

enum class CameraClearFlags {
    // The sky material of RenderSettings (the background colour when there is none).
    Skybox,
    SolidColor,
    // Keeps the colours, clears depth: a camera drawn over another.
    DepthOnly,
    Nothing,
};

class Camera final : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* Main();
    // Enabled cameras (active and enabled), in the order they became so.
    static const std::vector<Camera*>& AllCameras();

    // Vertical, in degrees; kept within (0, 180).
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance);
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float distance);

    // The viewport as fractions of the screen, (0, 0, 1, 1) by default.
    Rect ViewportRect() const { return _viewport; }
    void SetViewportRect(Rect normalized) { _viewport = normalized; }
    // The viewport in pixels of the current screen.
    Rect PixelRect() const;
    // Width over height of the pixel rectangle, unless SetAspect fixed it.
    float Aspect() const;
    // Fixes the aspect (a camera drawing into a picture of its own size); 0 or less follows the
    // pixel rectangle again.
    void SetAspect(float aspect) { _aspect = aspect; }

    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    CameraClearFlags ClearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }
    // Bit n set: objects of layer n are drawn.
    int CullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }

    // World to camera space (+z ahead), and camera space to clip space ([-1, 1] depth, GL's range).
    glm::mat4 WorldToCameraMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    // From the near plane under the screen point, away from the camera.
    Ray ScreenPointToRay(glm::vec2 screen) const;
    // x and y in pixels, z the distance ahead of the camera along its forward axis (negative behind).
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    // The world point under the screen position at screen.z ahead of the camera.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    // The world point under the screen position on the near clip plane.
    glm::vec3 ScreenToWorldPoint(glm::vec2 screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Camera-space point at depth z under the pixel, and back.
    glm::vec3 ViewPointAt(glm::vec2 screen, float z) const;

    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    Rect _viewport{0.0f, 0.0f, 1.0f, 1.0f};
    float _depth = 0.0f;
    float _aspect = 0.0f;
    CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
    Color _background{0.19f, 0.30f, 0.47f, 1.0f};
    int _cullingMask = ~0;
};

}  // namespace Engine
