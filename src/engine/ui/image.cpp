// The quads of simple, sliced and filled images.
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "engine/scene/math.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {

namespace {

// Turns a sprite and a rectangle into drawable pieces that pair local-space geometry with atlas
// pixels. BuildQuads picks the target through DrawnRect and the source through SourceOf, then
// emits one quad, up to nine slices or the quarters a radial sweep reaches. BuildCorners converts
// those quads with CornersOf, except for radial fills, which BuildRadial cuts at the exact angle.
// Local y runs up while atlas y runs down, so every mapping between the two flips vertically.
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
    // Borders of 30 and 10 in a length of 20 are halved to 15 and 5, so the inner edges meet at 15
    // and the middle band is empty instead of inverted. The check for total above zero avoids
    // dividing by zero.
    float shrink = total > length && total > 0.0f ? length / total : 1.0f;
    return {{start, start + lowBorder * shrink, start + length - highBorder * shrink, start + length}};
}

// The atlas pixel under a local point: the target's bottom is the source's last row.
glm::vec2 SourceAt(const Engine::Rect& target, const Engine::Rect& source, glm::vec2 point) {
    // A target with no width or height maps to fraction 0 instead of dividing by zero.
    const float fx = target.width > 0.0f ? (point.x - target.x) / target.width : 0.0f;
    const float fy = target.height > 0.0f ? (point.y - target.y) / target.height : 0.0f;
    return {source.x + fx * source.width, source.yMax() - fy * source.height};
}

// Both arrays follow the same corner order; the source y values are swapped because a target's
// lowest edge shows the source's last row.
ImageCorners CornersOf(const ImageQuad& quad) {
    const Engine::Rect& t = quad.target;
    const Engine::Rect& s = quad.source;
    return {{glm::vec2(t.xMin(), t.yMin()), glm::vec2(t.xMin(), t.yMax()), glm::vec2(t.xMax(), t.yMax()),
             glm::vec2(t.xMax(), t.yMin())},
            {glm::vec2(s.xMin(), s.yMax()), glm::vec2(s.xMin(), s.yMin()), glm::vec2(s.xMax(), s.yMin()),
             glm::vec2(s.xMax(), s.yMax())}};
}

// The quarters of a radial sweep, each from one direction to the next, in [-1, 1] squared.
constexpr glm::vec2 kUp{0.0f, 1.0f}, kRight{1.0f, 0.0f}, kDown{0.0f, -1.0f}, kLeft{-1.0f, 0.0f};
// The two directions of a quarter add up to its outer corner, for example up + right = (1, 1).
// Each quarter starts where the previous one ended, so the order of the rows is the order of the
// sweep.
constexpr glm::vec2 kClockwise[4][2] = {{kUp, kRight}, {kRight, kDown}, {kDown, kLeft}, {kLeft, kUp}};
constexpr glm::vec2 kCounterClockwise[4][2] = {{kUp, kLeft}, {kLeft, kDown}, {kDown, kRight}, {kRight, kUp}};

}  // namespace

// The clamp keeps the sweep within 360 degrees and the cuts in BuildQuads from going negative or
// past the full size.
void Image::SetFillAmount(float amount) {
    _fillAmount = Math::Clamp01(amount);
}

// Needs a RectTransform on the object: the result of Rect() is used unchecked, and both Build
// methods return early when it is null.
Engine::Rect Image::DrawnRect() const {
    const RectTransform* rect = Rect();
    Engine::Rect target = rect->GetRect();
    // The size checks also protect the two ratios below from a zero divisor.
    const bool keepsAspect = _preserveAspect && _type != Type::Sliced && _sprite != nullptr &&
                             _sprite->Rect.Width > 0 && _sprite->Rect.Height > 0 && target.width > 0.0f &&
                             target.height > 0.0f;
    if (!keepsAspect) {
        return target;
    }
    const float spriteRatio =
        static_cast<float>(_sprite->Rect.Width) / static_cast<float>(_sprite->Rect.Height);
    const glm::vec2 pivot = rect->Pivot();
    // A 200 by 100 sprite (ratio 2) in a 100 by 100 rectangle is limited by width: the height
    // becomes 50, and a pivot of 0.5 moves y up by 25, half of the spare room.
    if (spriteRatio > target.width / target.height) {
        const float height = target.width / spriteRatio;
        target.y += (target.height - height) * pivot.y;
        target.height = height;
    } else {
        const float width = target.height * spriteRatio;
        target.x += (target.width - width) * pivot.x;
        target.width = width;
    }
    return target;
}

void Image::BuildQuads(std::vector<ImageQuad>& out) const {
    out.clear();
    if (Rect() == nullptr) {
        return;
    }
    Engine::Rect target = DrawnRect();
    Engine::Rect source = SourceOf(_sprite);

    if (_type == Type::Filled) {
        if (_fillAmount <= 0.0f) {
            return;
        }
        if (_fillMethod == FillMethod::Radial360) {
            const auto& quarters = _fillClockwise ? kClockwise : kCounterClockwise;
            const glm::vec2 half(target.width * 0.5f, target.height * 0.5f);
            const glm::vec2 centre(target.x + half.x, target.y + half.y);
            // A fill of 0.4 gives ceil(1.6) = 2 quarters, the same number BuildRadial emits pieces
            // for.
            const int reached = std::clamp(static_cast<int>(std::ceil(_fillAmount * 4.0f)), 1, 4);
            for (int q = 0; q < reached; ++q) {
                // Finds the quarter's lower-left corner in unit space: right + down is (1, -1),
                // whose minimum with zero is (0, -1), so that quarter starts half a height below
                // the centre.
                const glm::vec2 low = glm::min(glm::vec2(0.0f), quarters[q][0] + quarters[q][1]);
                const Engine::Rect quarter(centre.x + low.x * half.x, centre.y + low.y * half.y, half.x,
                                           half.y);
                const glm::vec2 topLeft = SourceAt(target, source, {quarter.xMin(), quarter.yMax()});
                const glm::vec2 bottomRight = SourceAt(target, source, {quarter.xMax(), quarter.yMin()});
                // Measured from the top left because source rows run down, which keeps the height
                // positive.
                out.push_back({quarter, Engine::Rect(topLeft.x, topLeft.y, bottomRight.x - topLeft.x,
                                                     bottomRight.y - topLeft.y)});
            }
            return;
        }
        if (_fillMethod == FillMethod::Horizontal) {
            // Target and source lose the same fraction, so the picture is cropped, not squeezed: a
            // fill of 0.25 on a target 200 wide cuts 150 and leaves 50.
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
                // Keeping the bottom of the target means skipping the source's first rows, so here
                // the source moves and the target stays; filling from the top is the reverse.
                source.y += sourceCut;
            }
        }
        out.push_back({target, source});
        return;
    }

    // A sliced image without a sprite or without borders is drawn as one stretched quad.
    if (_type == Type::Simple || _sprite == nullptr || !_sprite->IsNineSlice()) {
        out.push_back({target, source});
        return;
    }

    const SpriteBorder& border = _sprite->Border;
    Bands tx = TargetBands(target.x, target.width, static_cast<float>(border.Left),
                           static_cast<float>(border.Right));
    Bands ty = TargetBands(target.y, target.height, static_cast<float>(border.Bottom),
                           static_cast<float>(border.Top));
    // Source borders are not shrunk with the target ones, so in a small panel the corners are
    // scaled down instead of cropped.
    Bands sx{{source.x, source.x + border.Left, source.xMax() - border.Right, source.xMax()}};
    // Source y runs down from the top: its first band is the top border.
    Bands sy{{source.yMax(), source.yMax() - border.Bottom, source.y + border.Top, source.y}};
    // Row 0 is the bottom band in both ty and sy. The sy edges descend: for a source from 0 to 64
    // with borders of 8 they are 64, 56, 8, 0, so row 0 samples from 56 with height 8.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            float width = tx.edges[column + 1] - tx.edges[column];
            float height = ty.edges[row + 1] - ty.edges[row];
            // Drops bands that have no area, such as those of a zero border or a middle squeezed
            // out by shrinking.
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

void Image::BuildCorners(std::vector<ImageCorners>& out) const {
    out.clear();
    if (Rect() == nullptr) {
        return;
    }
    // A slanted sweep edge does not fit an ImageQuad, so this case bypasses _quads.
    if (_type == Type::Filled && _fillMethod == FillMethod::Radial360) {
        if (_fillAmount > 0.0f) {
            BuildRadial(DrawnRect(), SourceOf(_sprite), out);
        }
        return;
    }
    BuildQuads(_quads);
    for (const ImageQuad& quad : _quads) {
        out.push_back(CornersOf(quad));
    }
}

void Image::BuildRadial(const Engine::Rect& target, const Engine::Rect& source,
                        std::vector<ImageCorners>& out) const {
    const glm::vec2 centre(target.x + target.width * 0.5f, target.y + target.height * 0.5f);
    const glm::vec2 half(target.width * 0.5f, target.height * 0.5f);
    // Worked out in a square from -1 to 1, then stretched over the rectangle: the sweep is even in
    // the sprite's own picture, whatever the rectangle's proportions.
    auto place = [&](glm::vec2 unit) { return centre + unit * half; };
    const auto& quarters = _fillClockwise ? kClockwise : kCounterClockwise;
    const float sweep = _fillAmount * 360.0f;
    for (int q = 0; q < 4; ++q) {
        // Degrees of this quarter that are swept. A fill of 0.4 is 144 degrees: quarter 0 gets 90,
        // quarter 1 gets 54, and quarter 2 gets -36, which ends the loop.
        const float covered = std::min(sweep - 90.0f * static_cast<float>(q), 90.0f);
        if (covered <= 0.0f) {
            break;
        }
        const glm::vec2 from = quarters[q][0], to = quarters[q][1];
        const glm::vec2 startMid = from, corner = from + to, endMid = to;
        std::array<glm::vec2, 4> unit;
        if (covered >= 90.0f) {
            unit = {glm::vec2(0.0f), startMid, corner, endMid};
        } else if (covered <= 45.0f) {
            // Up to 45 degrees the hand crosses the side next to the start direction. At 36
            // degrees clockwise from up it meets the top edge at (0.73, 1), and the piece is a
            // triangle.
            const glm::vec2 hit = from + to * std::tan(glm::radians(covered));
            unit = {glm::vec2(0.0f), startMid, hit, hit};
        } else {
            // Past 45 degrees the hand has gone round the corner, so the angle is measured back
            // from the end direction: 54 degrees gives tan(36) = 0.73 along the far side.
            const glm::vec2 hit = to + from * std::tan(glm::radians(90.0f - covered));
            unit = {glm::vec2(0.0f), startMid, corner, hit};
        }
        ImageCorners piece;
        for (int i = 0; i < 4; ++i) {
            piece.position[i] = place(unit[i]);
            // Sampling from the placed position keeps the picture still while the sweep edge moves
            // over it.
            piece.source[i] = SourceAt(target, source, piece.position[i]);
        }
        out.push_back(piece);
    }
}

}  // namespace Engine::UI
