// A sprite drawn in a rectangle: whole (simple), as a nine-slice panel (sliced), or partly, for bars
// and timers (filled: horizontally, vertically, or swept round like a clock hand).
//
// BuildQuads() lists what it would draw as rectangles in the object's local space, each with the
// part of the sprite (pixels of the atlas image, from its top left) that goes in it. BuildCorners()
// gives the same as four-cornered pieces, which is what the canvas draws: the only form a radial
// sweep fits. Without a sprite an image draws one plain quad of its colour.
#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/input/rect.h"
#include "engine/sprite/sprite.h"
#include "engine/ui/graphic.h"

namespace Engine::UI {

// One rectangle to draw. source is in atlas pixels from the image's top left (y down), as in Sprite.
struct ImageQuad {
    Engine::Rect target;
    Engine::Rect source;
};

// One piece to draw: corners in local space and where each samples the atlas (pixels from its top
// left). Rectangles come bottom-left, top-left, top-right, bottom-right; radial pieces fan out from
// their first corner (a triangle repeats its last corner).
struct ImageCorners {
    std::array<glm::vec2, 4> position;
    std::array<glm::vec2, 4> source;
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    // Radial360 sweeps from the top (twelve o'clock) round the centre.
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    // Not owned: sprites live as long as their atlas.
    const Sprite* GetSprite() const { return _sprite; }
    void SetSprite(const Sprite* sprite) { _sprite = sprite; }
    Type GetType() const { return _type; }
    void SetType(Type type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    // Filling starts at the left (horizontal) or bottom (vertical); with fillFromEnd at the right or top.
    bool FillFromEnd() const { return _fillFromEnd; }
    void SetFillFromEnd(bool value) { _fillFromEnd = value; }
    // Radial fills only: clockwise unless turned off.
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool value) { _fillClockwise = value; }
    // 0 empty .. 1 full; clamped.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    // Simple and filled images: the sprite keeps its proportions, as large as fits the rectangle,
    // the spare room shared out as the pivot says (centred for a centred pivot).
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value) { _preserveAspect = value; }

    // What it would draw, into out (cleared first). A radial fill gives the whole quarters its
    // sweep reaches; BuildCorners cuts them.
    void BuildQuads(std::vector<ImageQuad>& out) const;
    // What it would draw as pieces, into out (cleared first).
    void BuildCorners(std::vector<ImageCorners>& out) const;

private:
    // The rectangle the sprite goes in: the object's, narrowed when the aspect is kept.
    Engine::Rect DrawnRect() const;
    void BuildRadial(const Engine::Rect& target, const Engine::Rect& source,
                     std::vector<ImageCorners>& out) const;

    const Sprite* _sprite = nullptr;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    bool _fillFromEnd = false;
    bool _fillClockwise = true;
    float _fillAmount = 1.0f;
    bool _preserveAspect = false;
    // Reused by BuildCorners, so drawing a steady frame does not allocate.
    mutable std::vector<ImageQuad> _quads;
};

}  // namespace Engine::UI
