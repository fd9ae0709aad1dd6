// How wide characters are, for measuring texts before (or without) drawing them.
//
// The game's baked bitmap font will implement this from its glyph table; until then, and in tests,
// FixedAdvanceMetrics gives every character the same advance.
#pragma once

namespace Engine::UI {

class IFontMetrics {
public:
    virtual ~IFontMetrics() = default;
    // Horizontal advance of one code point at fontSize pixels.
    virtual float Advance(char32_t codePoint, float fontSize) const = 0;
    // Distance between two baselines at fontSize pixels.
    virtual float LineHeight(float fontSize) const = 0;
};

class FixedAdvanceMetrics final : public IFontMetrics {
public:
    // Advance and line height as fractions of the font size.
    explicit FixedAdvanceMetrics(float advanceRatio = 0.5f, float lineHeightRatio = 1.2f)
        : _advanceRatio(advanceRatio), _lineHeightRatio(lineHeightRatio) {}

    float Advance(char32_t, float fontSize) const override { return fontSize * _advanceRatio; }
    float LineHeight(float fontSize) const override { return fontSize * _lineHeightRatio; }

    // The one used by texts that were given no metrics.
    static const FixedAdvanceMetrics& Default();

private:
    float _advanceRatio;
    float _lineHeightRatio;
};

}  // namespace Engine::UI
