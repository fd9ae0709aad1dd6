// A TrueType font baked once, at one size, into an alpha atlas: the glyphs the game writes (printable
// ASCII, Latin-1 and a few symbols), each with its advance, its box around the pen and its place in
// the atlas, plus the kerning of ASCII pairs and the line metrics.
//
// Labels of any size draw from the same atlas, scaled: glyph boxes and advances are kept in ems and
// multiplied by the font size when measured or drawn. A code point that was not baked measures and
// draws as the missing-glyph box. Loading never throws for a bad file: it logs one error naming the
// file and returns nothing, and labels then fall back to FixedAdvanceMetrics.
#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/font_metrics.h"

namespace Engine::UI {

enum class FontStyle { Normal, Bold };

struct FontBakeSettings {
    // 48 px to the em: big titles scale up little, small labels read from the atlas's mipmaps.
    float pixelsPerEm = 48.0f;
    // Width and height of the square atlas in texels, 64 to 4096.
    int atlasSize = 1024;
    // Samples per axis, 1 to 4: 2 keeps small text's stems even at fractional positions.
    int oversampling = 2;
    // Empty texels around each glyph, so that smaller mipmap levels do not bleed neighbours in.
    int padding = 4;
};

struct FontGlyph {
    // The glyph's box in ems from the pen position on the baseline, y up.
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    // Atlas coordinates of the box's top-left and bottom-right corners (v runs down from the top row).
    glm::vec2 uvTopLeft{0.0f};
    glm::vec2 uvBottomRight{0.0f};
    float advance = 0.0f;
    // False for blanks (a space has an advance and no pixels).
    bool visible = false;
};

class Font final : public IFontMetrics {
public:
    // Rows at the top of the atlas kept fully covered: plain quads sample there, so they batch with
    // text. Eight rows stay one texel wide down to the fourth mipmap level.
    static constexpr int kWhiteRows = 8;

    // Null, with one error in the log naming the file, when it cannot be read or is no usable font.
    // Bad settings are programming errors (std::invalid_argument).
    static std::unique_ptr<Font> LoadFile(const std::string& path, const FontBakeSettings& settings = {});
    // The same from the bytes of a font file; name is used in messages.
    static std::unique_ptr<Font> FromMemory(std::span<const uint8_t> data, std::string name,
                                            const FontBakeSettings& settings = {});
    // What every font tries to bake, in this order; those the font lacks are left out.
    static std::span<const char32_t> WantedCodePoints();

    const std::string& Name() const { return _name; }
    // Unique for the process: a GPU copy keyed on it is never mistaken for another font's.
    uint64_t Id() const { return _id; }

    float Advance(char32_t codePoint, float fontSize) const override;
    float LineHeight(float fontSize) const override;
    float Kerning(char32_t left, char32_t right, float fontSize) const override;
    float Baseline(float fontSize) const override;

    bool HasGlyph(char32_t codePoint) const { return Find(codePoint) >= 0; }
    // The baked glyph, or the missing-glyph box.
    const FontGlyph& Glyph(char32_t codePoint) const;
    std::size_t GlyphCount() const { return _glyphs.size(); }

    int AtlasWidth() const { return _atlasWidth; }
    int AtlasHeight() const { return _atlasHeight; }
    // One coverage byte a texel, rows from the top. Made on asking: the font keeps its atlas packed
    // (the GPU holds the copy that is drawn, and most texels between the glyphs are empty).
    std::vector<uint8_t> AtlasPixels() const;
    // The bytes the atlas takes in the font.
    std::size_t AtlasHeldBytes() const { return _packedAtlas.size(); }
    // A texel inside the covered block: a plain quad drawn from the atlas uses it at all four corners.
    glm::vec2 WhiteUv() const { return _whiteUv; }
    float PixelsPerEm() const { return _pixelsPerEm; }

private:
    Font() = default;

    int Find(char32_t codePoint) const;

    std::string _name;
    uint64_t _id = 0;
    float _pixelsPerEm = 0.0f;
    // Line metrics in ems; descent is negative.
    float _ascent = 0.0f;
    float _descent = 0.0f;
    float _lineGap = 0.0f;
    std::vector<FontGlyph> _glyphs;
    // Index into _glyphs for code points below 256, -1 when not baked.
    std::array<int16_t, 256> _latin{};
    // Sorted by code point: the symbols beyond Latin-1.
    std::vector<std::pair<char32_t, int>> _others;
    int _missing = 0;
    // Kerning in ems of printable ASCII pairs, [left - 32][right - 32].
    std::vector<float> _kerning;
    int _atlasWidth = 0;
    int _atlasHeight = 0;
    // Stretches of (empty texels, texels as they are): each a header of two 32-bit counts, then the
    // second count's bytes.
    std::vector<uint8_t> _packedAtlas;
    glm::vec2 _whiteUv{0.0f};
};

}  // namespace Engine::UI
