// The quads of simple, sliced and filled images.
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/scene/math.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {

namespace {

Engine::Rect SourceOf(const Sprite* sprite) {
    if (sprite == nullptr) {
        return {};
    }
    return Engine::Rect(static_cast<float>(sprite->Rect.X), static_cast<float>(sprite->Rect.Y),
                        static_cast<float>(sprite->Rect.Width), static_cast<float>(sprite->Rect.Height));
}

// Edges of three bands along one axis: [a0, a1], [a1, a2], [a2, a3].
struct Bands {
    float edges[4];
};

// Borders shrink evenly when the target is smaller than both borders together.
Bands TargetBands(float start, float length, float lowBorder, float highBorder) {
    float total = lowBorder + highBorder;
    float shrink = total > length && total > 0.0f ? length / total : 1.0f;
    return {{start, start + lowBorder * shrink, start + length - highBorder * shrink, start + length}};
}

}  // namespace

void Image::SetFillAmount(float amount) {
    _fillAmount = Math::Clamp01(amount);
}

void Image::BuildQuads(std::vector<ImageQuad>& out) const {
    out.clear();
    const RectTransform* rect = Rect();
    if (rect == nullptr) {
        return;
    }
    Engine::Rect target = rect->GetRect();
    Engine::Rect source = SourceOf(_sprite);

    if (_type == Type::Filled) {
        if (_fillAmount <= 0.0f) {
            return;
        }
        if (_fillMethod == FillMethod::Horizontal) {
            float cut = target.width * (1.0f - _fillAmount);
            float sourceCut = source.width * (1.0f - _fillAmount);
            target.width -= cut;
            source.width -= sourceCut;
            if (_fillFromEnd) {
                target.x += cut;
                source.x += sourceCut;
            }
        } else {
            float cut = target.height * (1.0f - _fillAmount);
            float sourceCut = source.height * (1.0f - _fillAmount);
            target.height -= cut;
            source.height -= sourceCut;
            // Source rows run downwards: the bottom of the picture is at the end of its rows.
            if (_fillFromEnd) {
                target.y += cut;
            } else {
                source.y += sourceCut;
            }
        }
        out.push_back({target, source});
        return;
    }

    if (_type == Type::Simple || _sprite == nullptr || !_sprite->IsNineSlice()) {
        out.push_back({target, source});
        return;
    }

    const SpriteBorder& border = _sprite->Border;
    Bands tx = TargetBands(target.x, target.width, static_cast<float>(border.Left),
                           static_cast<float>(border.Right));
    Bands ty = TargetBands(target.y, target.height, static_cast<float>(border.Bottom),
                           static_cast<float>(border.Top));
    Bands sx{{source.x, source.x + border.Left, source.xMax() - border.Right, source.xMax()}};
    // Source y runs down from the top: its first band is the top border.
    Bands sy{{source.yMax(), source.yMax() - border.Bottom, source.y + border.Top, source.y}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            float width = tx.edges[column + 1] - tx.edges[column];
            float height = ty.edges[row + 1] - ty.edges[row];
            if (width <= 0.0f || height <= 0.0f) {
                continue;
            }
            Engine::Rect quadTarget(tx.edges[column], ty.edges[row], width, height);
            Engine::Rect quadSource(sx.edges[column], sy.edges[row + 1],
                                    sx.edges[column + 1] - sx.edges[column],
                                    sy.edges[row] - sy.edges[row + 1]);
            out.push_back({quadTarget, quadSource});
        }
    }
}

}  // namespace Engine::UI
