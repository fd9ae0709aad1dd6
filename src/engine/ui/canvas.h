// The root of an interface: it covers the screen and keeps its graphics in drawing order.
//
// Refresh() sizes the canvas's RectTransform to the screen divided by the scale factor (its
// CanvasScaler's, or 1), scales the transform back up by that factor and centres it on the screen, so
// the interface's world space is screen pixels from the bottom left. It then lets every layout group
// under it place its children (parents first) and writes the rectangles' local positions. The event
// system refreshes each canvas before it casts rays; a renderer does the same before drawing.
//
// Drawing order is the hierarchy: depth first, a parent before its children, later siblings over
// earlier ones; canvases with a higher sort order draw over lower ones (ties: the one enabled later).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/input/rect.h"
#include "engine/scene/component.h"

namespace Engine::UI {

class Graphic;
class RectTransform;

class Canvas : public Component {
public:
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }

    // The RectTransform on this object, added when missing.
    RectTransform& Rect();
    float ScaleFactor() const { return _scaleFactor; }
    // A canvas under another canvas is part of it: it keeps the rectangle its parent lays out,
    // draws and is hit through the root canvas, and its sort order is not used.
    bool IsRootCanvas() const;
    void Refresh();

    // Active and enabled graphics under this canvas, bottom first, into out (cleared first).
    void CollectGraphics(std::vector<Graphic*>& out) const;

    // The device's safe area (Engine::Screen) as anchors of this canvas: a child stretched between
    // these anchors with sizeDelta zero covers exactly the safe area.
    void SafeAreaAnchors(glm::vec2& anchorMin, glm::vec2& anchorMax) const;

    // Enabled canvases (nested ones too), topmost first. Global on purpose: the event system finds what to
    // hit here.
    static std::span<Canvas* const> ActiveCanvases();

protected:
    void OnEnable() override;
    void OnDisable() override;
    // A root canvas lays itself out once a frame, with or without a renderer, so that what the frame
    // changed (new list rows, resized content) is in place for the next frame's logic.
    void LateUpdate() override;

private:
    static void CollectFrom(const Transform& at, std::vector<Graphic*>& out);
    static void LayoutFrom(const Transform& at);

    int _sortOrder = 0;
    float _scaleFactor = 1.0f;
    int64_t _enableSerial = 0;
};

}  // namespace Engine::UI
