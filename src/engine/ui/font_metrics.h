// How wide characters are, for measuring texts before (or without) drawing them.
//
// Font implements this from its baked glyph table; until a font is loaded, and in tests,
// FixedAdvanceMetrics gives every character the same advance.
#pragma once

namespace Engine::UI {

class IFontMetrics {
public:
    // Where the baseline sits in a line when a metrics source does not say: four fifths of the way
    // down, about where Latin fonts put it.
    static constexpr float kDefaultBaselineRatio = 0.8f;

    virtual ~IFontMetrics() = default;
    // Horizontal advance of one code point at fontSize pixels.
    virtual float Advance(char32_t codePoint, float fontSize) const = 0;
    // Distance between two baselines at fontSize pixels.
    virtual float LineHeight(float fontSize) const = 0;
    // Added to the advance of left when right follows it (negative pulls the pair together).
    virtual float Kerning(char32_t left, char32_t right, float fontSize) const { return 0.0f; }
    // From the top of a line down to its baseline.
    virtual float Baseline(float fontSize) const { return LineHeight(fontSize) * kDefaultBaselineRatio; }
};

class FixedAdvanceMetrics final : public IFontMetrics {
public:
    // Advance and line height as fractions of the font size.
    explicit FixedAdvanceMetrics(float advanceRatio = 0.5f, float lineHeightRatio = 1.2f)
        : _advanceRatio(advanceRatio), _lineHeightRatio(lineHeightRatio) {}

    float Advance(char32_t, float fontSize) const override { return fontSize * _advanceRatio; }
    float LineHeight(float fontSize) const override { return fontSize * _lineHeightRatio; }

    // The one used by texts that were given no metrics while no default font is loaded.
    static const FixedAdvanceMetrics& Default();

private:
    float _advanceRatio;
    float _lineHeightRatio;
};

}  // namespace Engine::UI
