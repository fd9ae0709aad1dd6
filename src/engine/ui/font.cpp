// Baking a TrueType font into the glyph table and the atlas.
#include "engine/ui/font.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "engine/core/logger.h"
#include "engine/core/text_resources.h"

// The rasteriser and the rectangle packer it uses, private to this file.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wcast-qual"
#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace Engine::UI {

namespace {

// Beyond Latin-1: list bullets, ellipsis, signs, arrows, quotes, stars and ticks the screens use, and
// the white square that stands in for anything not baked.
constexpr char32_t kSymbols[] = {U'•', U'…', U'−', U'–', U'—', U'‘', U'’', U'“', U'”', U'€', U'™', U'←',
                                 U'↑', U'→', U'↓', U'↔', U'▲', U'▼', U'★', U'☆', U'✓', U'♥', U'□'};
constexpr char32_t kMissingGlyph = U'□';
// Kerning indices are the code point minus this: 'A' (65) is row or column 33.
constexpr int kFirstKerned = 32;
constexpr int kKernedCount = 95;  // printable ASCII

// The list is not sorted as a whole, because kSymbols is not in code point order; FromMemory sorts
// what it files beyond 255.
std::vector<char32_t> BuildWantedCodePoints() {
    std::vector<char32_t> codes;
    for (char32_t c = 0x20; c < 0x7F; ++c) {
        codes.push_back(c);
    }
    // Starts at 0xA0 because 0x7F to 0x9F are control codes with nothing to draw.
    for (char32_t c = 0xA0; c <= 0xFF; ++c) {
        codes.push_back(c);
    }
    codes.insert(codes.end(), std::begin(kSymbols), std::end(kSymbols));
    return codes;
}

// Atomic, so fonts made on different threads still get different ids. Counting starts at 1, which
// leaves 0 to a Font that has not been given one.
uint64_t NextFontId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
}

// TrueType numbers are big-endian, so the high byte comes first. There is no bounds check: the
// caller makes sure that at + 1 lies inside data.
uint32_t ReadU16(std::span<const uint8_t> data, std::size_t at) {
    return (static_cast<uint32_t>(data[at]) << 8) | data[at + 1];
}

uint32_t ReadU32(std::span<const uint8_t> data, std::size_t at) {
    return (ReadU16(data, at) << 16) | ReadU16(data, at + 2);
}

// The rasteriser trusts every offset in the file; a truncated or mangled file must be turned away
// before it reads past the end. Checks the table directory and that each table lies inside the file.
bool TablesFitInFile(std::span<const uint8_t> data) {
    constexpr std::size_t kHeader = 12;
    constexpr std::size_t kRecord = 16;
    if (data.size() < kHeader) {
        return false;
    }
    const uint32_t version = ReadU32(data, 0);
    // TrueType outlines (1.0 or 'true'); collections and CFF fonts are not what we ship.
    if (version != 0x00010000u && version != 0x74727565u) {
        return false;
    }
    const std::size_t tables = ReadU16(data, 4);
    // Must come before the loop, which reads the records without checking. Ten tables, for
    // example, need 12 + 10 * 16 = 172 bytes.
    if (tables == 0 || kHeader + tables * kRecord > data.size()) {
        return false;
    }
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = kHeader + i * kRecord;
        // Held in 64 bits so that the sum cannot wrap: 0xFFFFFFF0 + 0x20 would come to 0x10 in 32
        // bits and pass the test.
        const uint64_t offset = ReadU32(data, record + 8);
        const uint64_t length = ReadU32(data, record + 12);
        if (offset + length > data.size()) {
            return false;
        }
    }
    return true;
}

// stbtt reads one 'loca' entry past the glyph count for every glyph it draws.
bool GlyphLocationsFit(const stbtt_fontinfo& info, std::span<const uint8_t> data) {
    // Byte 50 of the 'head' table tells how 'loca' is stored: 0 means two-byte entries, otherwise
    // four. With 100 glyphs in the short form, 101 * 2 = 202 bytes must follow the start of
    // 'loca'.
    const int locaFormat = static_cast<int>(ReadU16(data, static_cast<std::size_t>(info.head) + 50));
    const std::size_t entry = locaFormat == 0 ? 2 : 4;
    const std::size_t needed =
        static_cast<std::size_t>(info.loca) + (static_cast<std::size_t>(info.numGlyphs) + 1) * entry;
    return info.numGlyphs > 0 && needed <= data.size();
}

void CheckSettings(const FontBakeSettings& settings) {
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(settings.pixelsPerEm >= 4.0f && settings.pixelsPerEm <= 256.0f)) {
        throw std::invalid_argument("FontBakeSettings: pixelsPerEm must be 4 to 256");
    }
    if (settings.atlasSize < 64 || settings.atlasSize > 4096) {
        throw std::invalid_argument("FontBakeSettings: atlasSize must be 64 to 4096");
    }
    if (settings.oversampling < 1 || settings.oversampling > 4) {
        throw std::invalid_argument("FontBakeSettings: oversampling must be 1 to 4");
    }
    if (settings.padding < 0 || settings.padding > 16) {
        throw std::invalid_argument("FontBakeSettings: padding must be 0 to 16");
    }
}

// Stretches of empty texels and of texels as they are (see Font::_packedAtlas). A run of empty
// texels shorter than a header is kept as it is.
std::vector<uint8_t> PackCoverage(const std::vector<uint8_t>& atlas) {
    // The size of one header in bytes: breaking off for a shorter gap would cost more than keeping
    // its zeros.
    constexpr std::size_t kWorthAStretch = 8;
    std::vector<uint8_t> packed;
    // The counts are written in the machine's own byte order, which AtlasPixels relies on when it
    // copies them back; the packed form is for use in memory only.
    const auto header = [&packed](std::size_t empty, std::size_t kept) {
        const auto e = static_cast<uint32_t>(empty);
        const auto k = static_cast<uint32_t>(kept);
        const auto* eb = reinterpret_cast<const uint8_t*>(&e);
        const auto* kb = reinterpret_cast<const uint8_t*>(&k);
        packed.insert(packed.end(), eb, eb + 4);
        packed.insert(packed.end(), kb, kb + 4);
    };
    std::size_t i = 0;
    while (i < atlas.size()) {
        std::size_t empty = 0;
        while (i + empty < atlas.size() && atlas[i + empty] == 0) {
            ++empty;
        }
        const std::size_t keptFrom = i + empty;
        std::size_t end = keptFrom;
        // Texels as they are run up to the next stretch of empty ones worth its header.
        while (end < atlas.size()) {
            if (atlas[end] != 0) {
                ++end;
                continue;
            }
            std::size_t zeros = 0;
            // Counting stops at the threshold, since the next outer pass measures the whole gap
            // anyway.
            while (end + zeros < atlas.size() && atlas[end + zeros] == 0 && zeros < kWorthAStretch) {
                ++zeros;
            }
            // Zeros that reach the end of the atlas also close the stretch, however few; the next
            // pass writes them as a header with no kept bytes.
            if (zeros >= kWorthAStretch || end + zeros == atlas.size()) {
                break;
            }
            end += zeros;
        }
        header(empty, end - keptFrom);
        packed.insert(packed.end(), atlas.begin() + static_cast<std::ptrdiff_t>(keptFrom),
                      atlas.begin() + static_cast<std::ptrdiff_t>(end));
        // Always moves forward: either some empty texels were counted or the texel at keptFrom is
        // non-zero and was kept.
        i = end;
    }
    packed.shrink_to_fit();
    return packed;
}

}  // namespace

// Built on the first call and kept until the program ends, so the returned span stays valid.
std::span<const char32_t> Font::WantedCodePoints() {
    static const std::vector<char32_t> codes = BuildWantedCodePoints();
    return codes;
}

std::unique_ptr<Font> Font::LoadFile(const std::string& path, const FontBakeSettings& settings) {
    // Checked before the file is read, so bad settings throw even when the file cannot be read.
    CheckSettings(settings);
    const std::optional<std::string> bytes = ReadFileText(path);
    if (!bytes) {
        Logger::Write(LogType::Error,
                      "Font file '" + path + "' cannot be read; labels fall back to plain boxes");
        return nullptr;
    }
    const auto* begin = reinterpret_cast<const uint8_t*>(bytes->data());
    return FromMemory(std::span<const uint8_t>(begin, bytes->size()), path, settings);
}

std::unique_ptr<Font> Font::FromMemory(std::span<const uint8_t> data, std::string name,
                                       const FontBakeSettings& settings) {
    CheckSettings(settings);
    stbtt_fontinfo info{};
    // The order matters: the table directory is checked before stbtt_InitFont follows its offsets,
    // and GlyphLocationsFit needs the info that stbtt_InitFont fills in.
    if (!TablesFitInFile(data) || stbtt_InitFont(&info, data.data(), 0) == 0 ||
        !GlyphLocationsFit(info, data)) {
        Logger::Write(LogType::Error, "Font file '" + name +
                                          "' is not a usable TrueType font; labels fall back to plain boxes");
        return nullptr;
    }

    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<Font> font(new Font());
    font->_name = std::move(name);
    font->_id = NextFontId();
    font->_pixelsPerEm = settings.pixelsPerEm;
    // Turns font units into ems: with 2048 units to the em, an advance of 1024 becomes 0.5.
    const float emScale = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    font->_ascent = static_cast<float>(ascent) * emScale;
    font->_descent = static_cast<float>(descent) * emScale;
    font->_lineGap = static_cast<float>(lineGap) * emScale;

    std::vector<int> codes;
    for (char32_t code : WantedCodePoints()) {
        // Index 0 is the font's own "no such glyph" entry; skipping it lets Find report the code
        // point as not baked.
        if (stbtt_FindGlyphIndex(&info, static_cast<int>(code)) != 0) {
            codes.push_back(static_cast<int>(code));
        }
    }

    const int size = settings.atlasSize;
    font->_atlasWidth = size;
    font->_atlasHeight = size;
    std::vector<uint8_t> atlas(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
    // Covers a square in the top-left corner, kWhiteRows wide as well as high; the rest of these
    // rows stays empty.
    for (int y = 0; y < kWhiteRows; ++y) {
        std::fill_n(atlas.begin() + static_cast<std::ptrdiff_t>(y) * size, kWhiteRows, 255);
    }
    // The middle of that square: 4 / 1024 in both directions for the default atlas.
    font->_whiteUv = glm::vec2(kWhiteRows * 0.5f / static_cast<float>(size));

    // Glyphs go below the covered rows.
    std::vector<stbtt_packedchar> packed(codes.size());
    stbtt_pack_context context{};
    // The packer gets a pointer past the white rows and a height reduced to match, so it neither
    // clears nor draws over them. Its y coordinates therefore start at 0 on row kWhiteRows.
    if (stbtt_PackBegin(&context, atlas.data() + static_cast<std::size_t>(kWhiteRows) * size, size,
                        size - kWhiteRows, size, settings.padding, nullptr) == 0) {
        Logger::Write(LogType::Error, "Font '" + font->_name + "': the glyph packer could not start");
        return nullptr;
    }
    stbtt_PackSetOversampling(&context, static_cast<unsigned>(settings.oversampling),
                              static_cast<unsigned>(settings.oversampling));
    stbtt_pack_range range{};
    // STBTT_POINT_SIZE makes the size count per em, as emScale does; a plain number would be taken
    // as the height from ascender to descender.
    range.font_size = STBTT_POINT_SIZE(settings.pixelsPerEm);
    range.array_of_unicode_codepoints = codes.data();
    range.num_chars = static_cast<int>(codes.size());
    range.chardata_for_range = packed.data();
    const bool allPacked = stbtt_PackFontRanges(&context, data.data(), 0, &range, 1) != 0;
    stbtt_PackEnd(&context);
    if (!allPacked) {
        Logger::Write(LogType::Warning,
                      "Font '" + font->_name + "': not every glyph fits the atlas; the rest draw as boxes");
    }

    // Must precede the loop: the array starts out as zeros, and 0 is a valid glyph index.
    font->_latin.fill(-1);
    const float toEm = 1.0f / settings.pixelsPerEm;
    const float texel = 1.0f / static_cast<float>(size);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        const int glyphIndex = stbtt_FindGlyphIndex(&info, codes[i]);
        // A glyph that did not fit the atlas still measures: only its drawing is lost.
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, glyphIndex, &advance, &bearing);
        FontGlyph glyph;
        glyph.advance = static_cast<float>(advance) * emScale;
        // The box test drops glyphs that found no room; the outline test drops blanks, which the
        // packer may still give a box.
        glyph.visible = p.x1 > p.x0 && p.y1 > p.y0 && stbtt_IsGlyphEmpty(&info, glyphIndex) == 0;
        if (glyph.visible) {
            glyph.left = p.xoff * toEm;
            glyph.right = p.xoff2 * toEm;
            // The packer's y runs down and the glyph box's runs up, hence the sign: an offset of
            // -36 pixels at 48 to the em gives a top of 0.75.
            glyph.top = -p.yoff * toEm;
            glyph.bottom = -p.yoff2 * toEm;
            // Adds back the rows hidden from the packer: its y of 100 is atlas row 108.
            glyph.uvTopLeft = glm::vec2(p.x0, p.y0 + kWhiteRows) * texel;
            glyph.uvBottomRight = glm::vec2(p.x1, p.y1 + kWhiteRows) * texel;
        }
        const int index = static_cast<int>(font->_glyphs.size());
        font->_glyphs.push_back(glyph);
        const auto code = static_cast<char32_t>(codes[i]);
        if (code < 256) {
            font->_latin[code] = static_cast<int16_t>(index);
        } else {
            font->_others.emplace_back(code, index);
        }
    }
    // Find searches this list by bisection, so it has to be sorted before the first Find below.
    std::sort(font->_others.begin(), font->_others.end());
    // Past this check glyph 0 exists, so _missing has a valid last resort and Glyph can always
    // return something.
    if (font->_glyphs.empty()) {
        Logger::Write(LogType::Error, "Font '" + font->_name + "' has none of the game's characters");
        return nullptr;
    }
    const int box = font->Find(kMissingGlyph);
    const int question = font->Find(U'?');
    font->_missing = box >= 0 ? box : question >= 0 ? question : 0;

    font->_kerning.assign(static_cast<std::size_t>(kKernedCount) * kKernedCount, 0.0f);
    int glyphIndex[kKernedCount];
    for (int i = 0; i < kKernedCount; ++i) {
        // Looked up once per character here, not again for each of the 95 * 95 pairs.
        glyphIndex[i] = stbtt_FindGlyphIndex(&info, kFirstKerned + i);
    }
    for (int a = 0; a < kKernedCount; ++a) {
        for (int b = 0; b < kKernedCount; ++b) {
            const int kern = stbtt_GetGlyphKernAdvance(&info, glyphIndex[a], glyphIndex[b]);
            // Rows are the left character: "AV" is at 33 * 95 + 54 = 3189, the same formula
            // Kerning uses.
            font->_kerning[static_cast<std::size_t>(a) * kKernedCount + b] =
                static_cast<float>(kern) * emScale;
        }
    }
    // Comes last, once all drawing is done; the full-size atlas is then released on return.
    font->_packedAtlas = PackCoverage(atlas);
    return font;
}

// Unpacks into a new vector of width times height bytes on each call, so a caller that needs the
// pixels repeatedly should hold on to them.
std::vector<uint8_t> Font::AtlasPixels() const {
    std::vector<uint8_t> atlas;
    atlas.reserve(static_cast<std::size_t>(_atlasWidth) * static_cast<std::size_t>(_atlasHeight));
    for (std::size_t at = 0; at + 8 <= _packedAtlas.size();) {
        uint32_t empty = 0, kept = 0;
        // Copied with memcpy because kept stretches have any length, so a header may start at an
        // unaligned offset.
        std::memcpy(&empty, _packedAtlas.data() + at, 4);
        std::memcpy(&kept, _packedAtlas.data() + at + 4, 4);
        at += 8;
        atlas.insert(atlas.end(), empty, 0);
        atlas.insert(atlas.end(), _packedAtlas.begin() + static_cast<std::ptrdiff_t>(at),
                     _packedAtlas.begin() + static_cast<std::ptrdiff_t>(at + kept));
        at += kept;
    }
    return atlas;
}

int Font::Find(char32_t codePoint) const {
    if (codePoint < 256) {
        return _latin[codePoint];
    }
    // Paired with -1, which sorts before every real index, so the search lands on the entry for
    // this code point if there is one.
    auto found = std::lower_bound(_others.begin(), _others.end(), std::pair<char32_t, int>(codePoint, -1));
    return found != _others.end() && found->first == codePoint ? found->second : -1;
}

const FontGlyph& Font::Glyph(char32_t codePoint) const {
    const int index = Find(codePoint);
    return _glyphs[static_cast<std::size_t>(index >= 0 ? index : _missing)];
}

float Font::Advance(char32_t codePoint, float fontSize) const {
    return Glyph(codePoint).advance * fontSize;
}

// Descent is negative, so subtracting it adds: 0.9, -0.25 and a gap of 0.1 make 1.25 ems, or 25
// pixels at size 20.
float Font::LineHeight(float fontSize) const {
    return (_ascent - _descent + _lineGap) * fontSize;
}

float Font::Baseline(float fontSize) const {
    // Half the gap above the ascender, half below the descender: lines sit centred in their height.
    return (_lineGap * 0.5f + _ascent) * fontSize;
}

float Font::Kerning(char32_t left, char32_t right, float fontSize) const {
    // Signed and wide, since char32_t is unsigned: a line feed (10) gives -22 and is caught below,
    // where unsigned arithmetic would wrap to a huge number.
    const auto a = static_cast<int64_t>(left) - kFirstKerned;
    const auto b = static_cast<int64_t>(right) - kFirstKerned;
    if (a < 0 || b < 0 || a >= kKernedCount || b >= kKernedCount) {
        return 0.0f;
    }
    return _kerning[static_cast<std::size_t>(a * kKernedCount + b)] * fontSize;
}

}  // namespace Engine::UI
