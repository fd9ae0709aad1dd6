// A sprite drawn in a rectangle: whole (simple), as a nine-slice panel (sliced), or partly, for bars
// and timers (filled).
//
// BuildQuads() lists what it would draw: rectangles in the object's local space, each with the part
// of the sprite (pixels of the atlas image, from its top left) that goes in it. Without a sprite an
// image draws one plain quad of its colour.
#pragma once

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

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };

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
    // 0 empty .. 1 full; clamped.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

    // What it would draw, into out (cleared first).
    void BuildQuads(std::vector<ImageQuad>& out) const;

private:
    const Sprite* _sprite = nullptr;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    bool _fillFromEnd = false;
    float _fillAmount = 1.0f;
};

}  // namespace Engine::UI
