/*
 * Checks the baked font and the process-wide default fonts built from it. The first part reads the
 * shared font of the fixture and tests its atlas, advances, kerning and line metrics; then come
 * font files that are missing or damaged, an atlas that is too small and settings that are
 * refused. The last part loads the default fonts from prepared folders and follows them into text
 * labels, including the fallback when a face is missing and the reading ahead of faces before the
 * load. Default fonts are global state, so those tests share a fixture that resets them.
 */
#include "engine/ui/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/default_fonts.h"
#include "engine/ui/text.h"
#include "font_fixture.h"
#include "support/captured_log.h"
#include "ui_fixture.h"

using Engine::UI::DefaultFonts;
using Engine::UI::FixedAdvanceMetrics;
using Engine::UI::Font;
using Engine::UI::FontBakeSettings;
using Engine::UI::FontStyle;

namespace {

namespace fs = std::filesystem;

// A folder of its own under the temporary folder, removed afterwards.
class TempFolder {
public:
    // The name is made from the running test, so this works only inside a test body: outside one
    // there is no current test info. Two of these alive in one test would get the same path, and
    // the second would empty the first. The seed can repeat from run to run, so whatever an
    // earlier run left there is removed first.
    TempFolder() {
        _path = fs::temp_directory_path() /
                ("dozeline_font_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_path);
        fs::create_directories(_path);
    }
    ~TempFolder() { fs::remove_all(_path); }
    // The stream is a temporary that is closed at the end of its statement, so the file is
    // complete by the time its path is returned.
    std::string Write(const std::string& name, const std::string& bytes) const {
        const fs::path file = _path / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }
    std::string Path() const { return _path.string(); }

private:
    fs::path _path;
};

// A file that cannot be opened gives an empty string, not an error, so callers that depend on the
// contents check the path beforehand or fail later on the font itself.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(FontTest, TheBuildShipsBothFontsInItsResources) {
    for (std::string_view file : {DefaultFonts::kRegularFile, DefaultFonts::kBoldFile}) {
        SCOPED_TRACE(file);
        const std::string path = ShippedFontPath(file);
        ASSERT_FALSE(path.empty());
        // The copy the build made, not the system's package folder looked at last.
        EXPECT_TRUE(path.ends_with("resources/" + std::string(file))) << path;
    }
}

// Goes through the wanted characters and checks each one's metrics, its place in the atlas and
// that something was drawn there. The atlas has one byte of coverage per pixel, stored row by row.
TEST(FontTest, BakesEveryCharacterTheGameWrites) {
    const Font* font = ShippedFont();
    ASSERT_NE(font, nullptr);
    // The pixels are unpacked once and kept for the whole loop, since the font itself holds them
    // in a smaller form, as the byte count below checks.
    const std::vector<uint8_t> atlas = font->AtlasPixels();
    ASSERT_EQ(atlas.size(), static_cast<std::size_t>(font->AtlasWidth()) * font->AtlasHeight());
    EXPECT_LT(font->AtlasHeldBytes(), atlas.size() * 3 / 4) << "kept packed: the space between glyphs is empty";
    for (char32_t code : Font::WantedCodePoints()) {
        SCOPED_TRACE(static_cast<uint32_t>(code));
        ASSERT_TRUE(font->HasGlyph(code));
        const Engine::UI::FontGlyph& glyph = font->Glyph(code);
        EXPECT_GT(glyph.advance, 0.0f);
        // The space and the no-break space move the pen but have no picture, so they have an
        // advance and no atlas box to check.
        if (code == U' ' || code == 0xA0) {
            EXPECT_FALSE(glyph.visible);
            continue;
        }
        ASSERT_TRUE(glyph.visible);
        EXPECT_LT(glyph.left, glyph.right);
        EXPECT_LT(glyph.bottom, glyph.top);
        // Its atlas box lies below the covered rows and holds some coverage.
        const int x0 = static_cast<int>(glyph.uvTopLeft.x * font->AtlasWidth());
        // Texture coordinates run from 0 to 1, so multiplying by the atlas size gives pixels. Row
        // 0 is the top here: the top left corner has the smaller y.
        const int y0 = static_cast<int>(glyph.uvTopLeft.y * font->AtlasHeight());
        const int x1 = static_cast<int>(glyph.uvBottomRight.x * font->AtlasWidth());
        const int y1 = static_cast<int>(glyph.uvBottomRight.y * font->AtlasHeight());
        // The first rows are kept fully covered for plain quads; a glyph reaching into them would
        // spoil those rows.
        ASSERT_GE(y0, Font::kWhiteRows);
        ASSERT_LE(x1, font->AtlasWidth());
        ASSERT_LE(y1, font->AtlasHeight());
        int covered = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // Counts pixels more than half covered, so a box holding nothing but faint edges
                // does not pass as a drawn glyph.
                covered += atlas[static_cast<std::size_t>(y) * font->AtlasWidth() + x] > 128;
            }
        }
        EXPECT_GT(covered, 0);
    }
    // Plain quads sample a fully covered texel.
    const glm::vec2 white = font->WhiteUv();
    // Turns the coordinate back into a row and a column by cutting off the fraction, then finds
    // the byte at row * width + column. Anything below 255 would make plain quads slightly
    // transparent.
    EXPECT_EQ(atlas[static_cast<std::size_t>(white.y * font->AtlasHeight()) * font->AtlasWidth() +
                    static_cast<std::size_t>(white.x * font->AtlasWidth())],
              255);
}

// A font with one fixed advance would fail the pairs, and one that rounds its advances to whole
// pixels could fail the doubling from size 20 to size 40.
TEST(FontTest, AdvancesFollowTheLetterShapesAndTheSize) {
    const Font* font = ShippedFont();
    ASSERT_NE(font, nullptr);
    const struct {
        char32_t wide;
        char32_t narrow;
    } pairs[] = {{U'W', U'i'}, {U'M', U'l'}, {U'm', U'n'}, {U'0', U'.'}, {U'—', U'–'}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(static_cast<uint32_t>(pair.wide));
        EXPECT_GT(font->Advance(pair.wide, 20.0f), font->Advance(pair.narrow, 20.0f));
    }
    EXPECT_FLOAT_EQ(font->Advance(U'W', 40.0f), 2.0f * font->Advance(U'W', 20.0f));
    // Figures share one width, so counters do not jitter as they tick.
    EXPECT_FLOAT_EQ(font->Advance(U'1', 20.0f), font->Advance(U'8', 20.0f));
}

// At size 100 the values read as hundredths of the size, so AV and To must each move together by
// more than one hundredth of it. Pairs without kerning must give exactly 0, since text widths add
// this value between neighbouring letters.
TEST(FontTest, KerningAndLineMetricsAreThoseOfARealFont) {
    const Font* font = ShippedFont();
    ASSERT_NE(font, nullptr);
    const float size = 100.0f;
    EXPECT_LT(font->Kerning(U'A', U'V', size), -1.0f);
    EXPECT_LT(font->Kerning(U'T', U'o', size), -1.0f);
    EXPECT_EQ(font->Kerning(U'o', U'o', size), 0.0f);
    // Only ASCII pairs are kerned; others are simply not.
    EXPECT_EQ(font->Kerning(U'é', U'V', size), 0.0f);
    EXPECT_EQ(font->Kerning(U'\n', U'V', size), 0.0f);

    const float line = font->LineHeight(size);
    EXPECT_GT(line, 1.0f * size);
    EXPECT_LT(line, 1.5f * size);
    // The baseline lies in the second half of the line height, which leaves more room for capitals
    // than for descenders.
    EXPECT_GT(font->Baseline(size), 0.5f * line);
    EXPECT_LT(font->Baseline(size), line);
    // Capitals reach higher than x-height letters; descenders drop below the baseline.
    EXPECT_GT(font->Glyph(U'H').top, font->Glyph(U'x').top);
    EXPECT_LT(font->Glyph(U'g').bottom, 0.0f);
    // Glyph boxes are measured from the baseline, so x stands on 0 within a small tolerance for
    // its edges, while g reaches below it.
    EXPECT_NEAR(font->Glyph(U'x').bottom, 0.0f, 0.02f);
}

// Comparing addresses shows that the unknown character shares the very glyph of the box, so
// measuring and drawing cannot disagree about it.
TEST(FontTest, UnbakedCharactersMeasureAndDrawAsTheMissingBox) {
    const Font* font = ShippedFont();
    ASSERT_NE(font, nullptr);
    EXPECT_FALSE(font->HasGlyph(U'漢'));
    EXPECT_EQ(&font->Glyph(U'漢'), &font->Glyph(U'□'));
    EXPECT_FLOAT_EQ(font->Advance(U'漢', 10.0f), font->Advance(U'□', 10.0f));
}

// The damaged files go from one that does not exist to a real font cut in half, whose beginning
// looks right while data further on is gone. Each must end in a null font and a single error that
// names the file, not in an exception.
TEST(FontTest, UnreadableFilesLogOneErrorAndGiveNoFont) {
    const std::string shipped = ShippedFontPath();
    ASSERT_FALSE(shipped.empty());
    const std::string real = ReadBytes(shipped);
    TempFolder folder;
    const struct {
        const char* what;
        std::string path;
    } cases[] = {
        {"missing", folder.Path() + "/nothing.ttf"},
        {"empty", folder.Write("empty.ttf", "")},
        {"not a font", folder.Write("text.ttf", std::string(4096, 'x'))},
        {"cut short", folder.Write("short.ttf", real.substr(0, 4096))},
        {"tables cut off", folder.Write("half.ttf", real.substr(0, real.size() / 2))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case keeps the count of one error from adding up over the table.
        CapturedLog log;
        EXPECT_EQ(Font::LoadFile(c.path), nullptr);
        const std::vector<std::string> errors = log.Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.path), std::string::npos) << errors[0];
    }
}

// A full atlas is not a failure: the font loads, and one warning stands for all the glyphs left
// out. Some glyphs must still be drawn, but fewer than half, or the size of 128 would no longer
// test the shortage.
TEST(FontTest, AnAtlasTooSmallKeepsWhatFitsAndWarns) {
    const Font* full = ShippedFont();
    ASSERT_NE(full, nullptr);
    CapturedLog log;
    FontBakeSettings settings;
    settings.atlasSize = 128;
    std::unique_ptr<Font> font = Font::LoadFile(ShippedFontPath(), settings);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(log.Warnings().size(), 1u);
    EXPECT_TRUE(log.Errors().empty());
    int drawn = 0;
    for (char32_t code : Font::WantedCodePoints()) {
        // What did not fit still measures, so layouts stay right; it only draws nothing.
        EXPECT_FLOAT_EQ(font->Advance(code, 20.0f), full->Advance(code, 20.0f));
        drawn += font->Glyph(code).visible ? 1 : 0;
    }
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, static_cast<int>(Font::WantedCodePoints().size()) / 2);
}

// Bad settings throw, unlike bad files, which are logged and give null: a file can be damaged on a
// user's machine, while the settings come from the calling code.
TEST(FontTest, BadBakeSettingsAreProgrammingErrors) {
    // Changes one field of the default settings, so the exception can come from that field alone.
    const auto with = [](auto change) {
        FontBakeSettings settings;
        change(settings);
        return settings;
    };
    const FontBakeSettings cases[] = {
        with([](FontBakeSettings& s) { s.pixelsPerEm = 0.0f; }),
        with([](FontBakeSettings& s) { s.atlasSize = 32; }),
        with([](FontBakeSettings& s) { s.atlasSize = 8192; }),
        with([](FontBakeSettings& s) { s.oversampling = 0; }),
        with([](FontBakeSettings& s) { s.padding = -1; }),
    };
    for (const FontBakeSettings& settings : cases) {
        EXPECT_THROW(Font::LoadFile(ShippedFontPath(), settings), std::invalid_argument);
    }
}

class DefaultFontsTest : public UiTest {
protected:
    // Resets the defaults before the test body and again after it, so fonts loaded here do not
    // change the text widths other tests measure.
    DefaultFontsGuard guard;
};

// Without a font the label uses fixed advances: three letters at size 20 measure 30, so 10 each.
// AVi is used because A and V are kerned, which makes the expected width depend on kerning as well
// as on advances.
TEST_F(DefaultFontsTest, LabelsMeasureWithTheLoadedDefaults) {
    auto* label = AddBox(Root(), "label", 0, 0, 400, 40)->GetGameObject()->AddComponent<Engine::UI::Text>();
    label->SetText("AVi");
    label->SetFontSize(20.0f);
    EXPECT_EQ(&label->Metrics(), &FixedAdvanceMetrics::Default());
    EXPECT_EQ(label->DrawingFont(), nullptr);
    EXPECT_FLOAT_EQ(label->PreferredWidth(), 30.0f);

    // The label exists and has been measured before the fonts arrive, so a width kept from the
    // first measurement would show up below as 30.
    ASSERT_TRUE(DefaultFonts::LoadShipped());
    const Font* regular = DefaultFonts::Get(FontStyle::Normal);
    const Font* bold = DefaultFonts::Get(FontStyle::Bold);
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(bold, nullptr);
    EXPECT_NE(regular, bold);
    // The cached layout notices the new default.
    EXPECT_EQ(label->DrawingFont(), regular);
    const float expected = regular->Advance(U'A', 20) + regular->Kerning(U'A', U'V', 20) +
                           regular->Advance(U'V', 20) + regular->Kerning(U'V', U'i', 20) +
                           regular->Advance(U'i', 20);
    EXPECT_FLOAT_EQ(label->PreferredWidth(), expected);
    label->SetFontStyle(FontStyle::Bold);
    EXPECT_EQ(label->DrawingFont(), bold);
    EXPECT_GT(label->PreferredWidth(), expected);

    DefaultFonts::Reset();
    // Taking the defaults away must reach the label as well: it measures 30 again without being
    // touched itself.
    EXPECT_FLOAT_EQ(label->PreferredWidth(), 30.0f);
}

// Both faces are missing, so there are two errors, the regular one first. The failed attempt is
// remembered, even for a call that names no folder and could find the real fonts, so loading stays
// off until a reset.
TEST_F(DefaultFontsTest, AMissingFontLogsOnceAndLabelsFallBack) {
    TempFolder empty;
    CapturedLog log;
    EXPECT_FALSE(DefaultFonts::LoadShipped(empty.Path()));
    const std::vector<std::string> errors = log.Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find(DefaultFonts::kRegularFile), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find(DefaultFonts::kBoldFile), std::string::npos) << errors[1];
    // Tried once: later calls (every renderer made) stay quiet.
    EXPECT_FALSE(DefaultFonts::LoadShipped(empty.Path()));
    EXPECT_FALSE(DefaultFonts::LoadShipped());
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(DefaultFonts::Get(FontStyle::Normal), nullptr);

    auto* label = AddBox(Root(), "label", 0, 0, 100, 20)->GetGameObject()->AddComponent<Engine::UI::Text>();
    EXPECT_EQ(&label->Metrics(), &FixedAdvanceMetrics::Default());
}

// One usable face is enough for the load to succeed. Bold then answers with the same pointer as
// normal, so bold labels keep real letter shapes and merely lose their weight.
TEST_F(DefaultFontsTest, ABrokenFontFileLogsOneErrorAndTheOtherStyleStillLoads) {
    TempFolder folder;
    folder.Write("DejaVuSans.ttf", ReadBytes(ShippedFontPath()));
    folder.Write("DejaVuSans-Bold.ttf", "not a font at all");
    CapturedLog log;
    EXPECT_TRUE(DefaultFonts::LoadShipped(folder.Path()));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("DejaVuSans-Bold.ttf"), std::string::npos);
    // Bold labels use the regular face rather than boxes.
    EXPECT_NE(DefaultFonts::Get(FontStyle::Normal), nullptr);
    EXPECT_EQ(DefaultFonts::Get(FontStyle::Bold), DefaultFonts::Get(FontStyle::Normal));
}

// Faces read ahead (while a window opens) are what the later load takes; a read ahead from another
// folder is not used, a missing file is still reported once by the load, and a start given up keeps
// what was read.
TEST_F(DefaultFontsTest, FontsReadAheadAreTakenByTheLoadOfTheSameFolder) {
    TempFolder root;
    const std::string good = root.Path() + "/good";
    const std::string brokenBold = root.Path() + "/broken";
    const std::string onlyRegular = root.Path() + "/regular";
    for (const std::string& folder : {good, brokenBold, onlyRegular}) {
        fs::create_directories(folder);
        std::ofstream(folder + "/DejaVuSans.ttf", std::ios::binary) << ReadBytes(ShippedFontPath());
    }
    std::ofstream(good + "/DejaVuSans-Bold.ttf", std::ios::binary)
        << ReadBytes(ShippedFontPath(DefaultFonts::kBoldFile));
    std::ofstream(brokenBold + "/DejaVuSans-Bold.ttf", std::ios::binary) << "not a font at all";

    {
        SCOPED_TRACE("read ahead, then loaded from the same folder");
        CapturedLog log;
        DefaultFonts::PrepareShipped(good);
        DefaultFonts::PrepareShipped(good);  // already reading: nothing more
        // Read after the preparing calls, so the difference of two below belongs to the load,
        // which brings in two faces.
        const uint64_t before = DefaultFonts::Generation();
        EXPECT_TRUE(DefaultFonts::LoadShipped(good));
        ASSERT_NE(DefaultFonts::Get(FontStyle::Bold), nullptr);
        // Two different pointers show that the bold face itself arrived; a missing or broken one
        // would give the regular font here.
        EXPECT_NE(DefaultFonts::Get(FontStyle::Bold), DefaultFonts::Get(FontStyle::Normal));
        EXPECT_EQ(DefaultFonts::Generation(), before + 2);
        EXPECT_TRUE(log.Errors().empty());
        DefaultFonts::Reset();
    }
    {
        SCOPED_TRACE("read ahead from another folder: the load reads its own");
        CapturedLog log;
        // If the load took the faces read from this folder, its broken bold file would make bold
        // fall back to the regular face and the comparison below would fail.
        DefaultFonts::PrepareShipped(brokenBold);
        EXPECT_TRUE(DefaultFonts::LoadShipped(good));
        EXPECT_NE(DefaultFonts::Get(FontStyle::Bold), DefaultFonts::Get(FontStyle::Normal));
        DefaultFonts::Reset();
    }
    {
        SCOPED_TRACE("a face not there is reported by the load, once");
        CapturedLog log;
        // Reading ahead meets the missing bold file first, but the single error names it once for
        // both steps together, and the second load adds none.
        DefaultFonts::PrepareShipped(onlyRegular);
        EXPECT_TRUE(DefaultFonts::LoadShipped(onlyRegular));
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(DefaultFonts::kBoldFile), std::string::npos) << log.Errors()[0];
        EXPECT_TRUE(DefaultFonts::LoadShipped(onlyRegular));
        EXPECT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(DefaultFonts::Get(FontStyle::Bold), DefaultFonts::Get(FontStyle::Normal));
        DefaultFonts::Reset();
    }
    {
        SCOPED_TRACE("a start given up keeps what was read");
        DefaultFonts::PrepareShipped(good);
        // Nothing calls LoadShipped in this block: finishing the preparation is enough to make the
        // faces that were read the defaults.
        DefaultFonts::FinishPreparing();
        EXPECT_NE(DefaultFonts::Get(FontStyle::Normal), nullptr);
        EXPECT_NE(DefaultFonts::Get(FontStyle::Bold), DefaultFonts::Get(FontStyle::Normal));
        DefaultFonts::Reset();
        // After the reset nothing prepared earlier comes back as a default, so later tests start
        // without fonts.
        EXPECT_EQ(DefaultFonts::Get(FontStyle::Normal), nullptr);
    }
}

}  // namespace
