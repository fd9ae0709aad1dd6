// The vehicle thumbnails between runs: kept in the cache folder and read back when they fit; a broken
// or stale file is said in the log and drawn again; with nothing to draw, none are made.
#include "content/world/vehicle_thumbnails.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "asset_manager/asset_manager.h"
#include "content/world/vehicle_templates.h"
#include "content/world/vehicle_thumbnail_cache.h"
#include "definitions/definitions.h"
#include "engine/scene/resources.h"
#include "engine/scene/runtime.h"
#include "engine/sprite/sprite_atlas.h"
#include "support/captured_log.h"
#include "support/offscreen_gl.h"
#include "support/temp_folder.h"

namespace {

using Content::World::ThumbnailSheet;
using Content::World::VehicleThumbnailCache;
using Content::World::VehicleThumbnails;
using ReadResult = VehicleThumbnailCache::ReadResult;

// Three names in two columns need two rows of 4 by 2 cells, so this sheet goes with a picture of 8
// by 4, which is what SmallPixels makes. Change the two together.
ThumbnailSheet SmallSheet(const std::string& key) {
    ThumbnailSheet sheet;
    sheet.key = key;
    sheet.cellWidth = 4;
    sheet.cellHeight = 2;
    sheet.columns = 2;
    sheet.names = {"Loco_A", "Wagon_B", "Wagon_C"};
    return sheet;
}

Engine::SpriteTexture SmallPixels() {
    Engine::SpriteTexture pixels;
    pixels.Width = 8;
    pixels.Height = 4;
    // 7 is odd, so the 128 values of i * 7 modulo 256 all differ (36 gives 252, 37 wraps to 3),
    // and bytes read back shifted or swapped can't compare equal.
    for (int i = 0; i < pixels.Width * pixels.Height * 4; ++i) {
        pixels.Pixels.push_back(static_cast<uint8_t>(i * 7));
    }
    return pixels;
}

// More than the piece the reader packs at a time, its size not a whole number of 8-byte words, with
// clear runs and noise.
Engine::SpriteTexture LargePixels() {
    // 129 * 129 pixels of 4 bytes are 66564 bytes: 8320 words of 8 bytes and 4 bytes over.
    Engine::SpriteTexture pixels;
    pixels.Width = 129;
    pixels.Height = 129;
    for (int i = 0; i < pixels.Width * pixels.Height; ++i) {
        // One run of 37 pixels in three is clear: 0 to 36 are clear, 37 to 110 are noise, 111 to
        // 147 are clear again. The cast keeps the low byte, so pixel 37 starts with (1147 ^ 1)
        // modulo 256, which is 122.
        const bool clear = (i / 37) % 3 == 0;
        for (int c = 0; c < 4; ++c) {
            pixels.Pixels.push_back(clear ? 0 : static_cast<uint8_t>((i * 31 + c * 17) ^ (i >> 5)));
        }
    }
    return pixels;
}

// Stream buffer iterators skip no white space, so the bytes come as they are. A file that can't be
// opened gives an empty vector.
std::vector<char> ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::filesystem::path& file, const std::vector<char>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The folder "cache" doesn't exist yet, so the first Write has to create it. sheet and pixels are
// reused, so a later Read also has to replace what an earlier one filled in.
TEST(VehicleThumbnailCache, WhatIsWrittenReadsBackForItsKeyOnly) {
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "cache" / "thumbs.bin";
    std::string why;
    ThumbnailSheet sheet;
    Engine::SpriteTexture pixels;
    for (const Engine::SpriteTexture& written : {SmallPixels(), LargePixels()}) {
        SCOPED_TRACE(written.Width);
        ASSERT_TRUE(VehicleThumbnailCache::Write(file, SmallSheet("key 1"), written, why)) << why;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1)
            << "no partial file is left beside it";

        ASSERT_EQ(VehicleThumbnailCache::Read(file, "key 1", sheet, pixels, why), ReadResult::Read) << why;
        EXPECT_EQ(sheet.names, SmallSheet("key 1").names);
        EXPECT_EQ(sheet.cellWidth, 4);
        EXPECT_EQ(sheet.columns, 2);
        EXPECT_EQ(pixels.Width, written.Width);
        EXPECT_EQ(pixels.Height, written.Height);
        EXPECT_TRUE(pixels.IsPacked()) << "read straight into the packed form";
        EXPECT_EQ(pixels.ReadPixels(), written.Pixels);
    }
    // A packed picture is written as its pixels.
    Engine::SpriteTexture packed = LargePixels();
    packed.Pack();
    ASSERT_TRUE(VehicleThumbnailCache::Write(file, SmallSheet("key 1"), packed, why)) << why;
    ASSERT_EQ(VehicleThumbnailCache::Read(file, "key 1", sheet, pixels, why), ReadResult::Read) << why;
    EXPECT_EQ(pixels.ReadPixels(), LargePixels().Pixels);

    // The file is whole here and only the key differs, which has to be told apart from damage
    // (Broken) and from no file (Missing).
    EXPECT_EQ(VehicleThumbnailCache::Read(file, "key 2", sheet, pixels, why), ReadResult::Stale);
    EXPECT_EQ(VehicleThumbnailCache::Read(folder.Path() / "none.bin", "key 1", sheet, pixels, why), ReadResult::Missing);
}

struct Damage {
    const char* what;
    std::function<void(std::vector<char>&)> apply;
};

TEST(VehicleThumbnailCache, EveryKindOfDamageReadsAsBrokenAndFillsNothing) {
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "thumbs.bin";
    std::string why;
    ASSERT_TRUE(VehicleThumbnailCache::Write(file, SmallSheet("key"), SmallPixels(), why));
    const std::vector<char> good = ReadAll(file);
    // Offsets count back from the end of the file: 8 bytes of checksum, before them the 128 bytes
    // of pixels, before them 8 bytes of picture size, then the names. Cutting 60 bytes thus takes
    // the checksum and 52 bytes of pixels, and size - 20 is the twelfth byte before the checksum.
    // A change of the layout or of SmallPixels has to be followed here.
    const std::vector<Damage> damages{
        {"empty", [](std::vector<char>& b) { b.clear(); }},
        {"another kind of file", [](std::vector<char>& b) { b.assign({'P', 'N', 'G', '\n'}); }},
        {"cut in the names", [](std::vector<char>& b) { b.resize(40); }},
        {"cut in the pixels", [](std::vector<char>& b) { b.resize(b.size() - 60); }},
        {"checksum missing", [](std::vector<char>& b) { b.resize(b.size() - 8); }},
        {"a pixel changed", [](std::vector<char>& b) { b[b.size() - 20] ^= 0x10; }},
        {"a name changed", [](std::vector<char>& b) { b[b.size() - 8 - 128 - 8 - 3] ^= 0x01; }},
        {"a huge picture size", [](std::vector<char>& b) { b[b.size() - 8 - 128 - 5] = 0x7f; }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        std::vector<char> bytes = good;
        damage.apply(bytes);
        WriteAll(file, bytes);
        ThumbnailSheet sheet;
        // A marker that a failed Read must leave alone: the results may be filled only once the
        // whole file has proved good.
        sheet.key = "untouched";
        Engine::SpriteTexture pixels;
        // Emptied so that a message left by the previous case can't pass the check below.
        why.clear();
        EXPECT_EQ(VehicleThumbnailCache::Read(file, "key", sheet, pixels, why), ReadResult::Broken);
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(sheet.key, "untouched");
        EXPECT_FALSE(pixels.HasAllPixels());
    }
}

// The real pictures of the shipped tables, drawn offscreen into a cache folder of the test's own.
class VehicleThumbnailsTest : public ::testing::Test {
protected:
    // OpenOffscreenGl fills window and renderer and returns an empty string, or else the reason
    // why it can't. In that case the tests of this fixture are skipped, not failed.
    void SetUp() override {
        const std::string failure = OpenOffscreenGl(64, 64, window, renderer);
        if (!failure.empty()) {
            GTEST_SKIP() << failure;
        }
    }

    // A start of the game: a fresh runtime with the templates, and its thumbnails made; with readAhead
    // the cache is read on a worker first, as the start screen does.
    VehicleThumbnails::Outcome Start(std::shared_ptr<const Engine::SpriteAtlas>* atlas = nullptr,
                                     bool readAhead = false) {
        // The old runtime goes before the new one is built; assignment alone would have both alive
        // for a moment. The cache file stays, so a start finds on disk what the one before it
        // left.
        runtime.reset();
        runtime = std::make_unique<Engine::Runtime>();
        Content::World::VehicleTemplates::Register(definitions);
        VehicleThumbnails maker(definitions, renderer.get(), file);
        if (readAhead) {
            maker.ReadAhead();
        }
        const VehicleThumbnails::Outcome outcome = maker.MakeAll();
        // Checked at each start: the atlas is registered as a resource exactly when the maker has
        // one.
        EXPECT_EQ(Engine::Resources::Contains(KR7Application::Asset::AssetManager::VehicleThumbnailAtlas),
                  maker.Atlas() != nullptr);
        if (atlas != nullptr) {
            *atlas = maker.Atlas();
        }
        return outcome;
    }

    // Keeps the warnings with the thumbnails' tag, so that other messages don't disturb the
    // counts. They add up over several starts until log.Clear().
    std::vector<std::string> CacheWarnings() const {
        std::vector<std::string> lines;
        for (const std::string& line : log.Warnings()) {
            if (line.find("[VehicleThumbnails]") != std::string::npos) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    // Members are destroyed in reverse order: the runtime goes first, then the renderer, then the
    // window, and the log last. For the same reason file, which is built from folder, has to come
    // after it.
    CapturedLog log;
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "cache" / "vehicle-thumbnails.bin";
    const Game::Model::Definitions definitions;
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::GlRenderer> renderer;
    std::unique_ptr<Engine::Runtime> runtime;
};

TEST_F(VehicleThumbnailsTest, DrawnOnceThenReadFromTheCacheAtTheNextStart) {
    std::shared_ptr<const Engine::SpriteAtlas> drawn;
    ASSERT_EQ(Start(&drawn), VehicleThumbnails::Outcome::Drawn);
    ASSERT_TRUE(std::filesystem::exists(file));
    ASSERT_TRUE(drawn->Texture()->HasAllPixels());
    std::shared_ptr<const Engine::SpriteAtlas> read;
    for (const bool readAhead : {false, true}) {
        SCOPED_TRACE(readAhead ? "read on a worker first" : "read in the first step");
        EXPECT_EQ(Start(&read, readAhead), VehicleThumbnails::Outcome::Reused);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->Texture()->ReadPixels(), drawn->Texture()->ReadPixels());
        EXPECT_EQ(read->SpriteCount(), drawn->SpriteCount());
        // The log isn't cleared in this test, so this also shows that the first start, which found
        // no file, gave no warning.
        EXPECT_TRUE(CacheWarnings().empty());
    }

    // Within one runtime (a restart of the game) the registered pictures are taken as they are, and
    // nothing is read ahead.
    VehicleThumbnails again(definitions, renderer.get(), folder.Path() / "elsewhere.bin");
    // There is no elsewhere.bin, and the runtime of the last Start is still alive, so Reused can
    // come only from the registered atlas; the last check wants the very same object.
    again.ReadAhead();
    EXPECT_EQ(again.MakeAll(), VehicleThumbnails::Outcome::Reused);
    EXPECT_EQ(again.Atlas(), read);
}

TEST_F(VehicleThumbnailsTest, ABrokenOrStaleCacheIsSaidInTheLogAndDrawnAgain) {
    std::shared_ptr<const Engine::SpriteAtlas> drawn;
    ASSERT_EQ(Start(&drawn), VehicleThumbnails::Outcome::Drawn);
    std::vector<char> bytes = ReadAll(file);
    // XOR with a value other than 0 is sure to change the byte. The length stays, so the damage is
    // left for the checksum to find.
    bytes[bytes.size() / 2] ^= 0x5a;
    WriteAll(file, bytes);

    // Read ahead on a worker, as the start screen does: the same warning, the same redrawing.
    std::shared_ptr<const Engine::SpriteAtlas> redrawn;
    EXPECT_EQ(Start(&redrawn, true), VehicleThumbnails::Outcome::Drawn);
    ASSERT_EQ(CacheWarnings().size(), 1u);
    EXPECT_NE(CacheWarnings()[0].find("broken (checksum does not match): drawing them again"), std::string::npos)
        << CacheWarnings()[0];
    ASSERT_TRUE(redrawn->Texture()->HasAllPixels());
    EXPECT_EQ(redrawn->Texture()->ReadPixels(), drawn->Texture()->ReadPixels()) << "the same pictures, drawn the same way";

    // The file was mended: the next start reads it.
    log.Clear();
    EXPECT_EQ(Start(), VehicleThumbnails::Outcome::Reused);
    EXPECT_TRUE(CacheWarnings().empty());

    // Pictures of other models (an older game's) are out of date.
    std::string why;
    // This file is whole, so its key alone makes it unfit, and the warning differs from the one
    // for damage.
    ASSERT_TRUE(VehicleThumbnailCache::Write(file, SmallSheet("an older game"), SmallPixels(), why));
    EXPECT_EQ(Start(), VehicleThumbnails::Outcome::Drawn);
    ASSERT_EQ(CacheWarnings().size(), 1u);
    EXPECT_NE(CacheWarnings()[0].find("out of date"), std::string::npos) << CacheWarnings()[0];
}

TEST_F(VehicleThumbnailsTest, ModelsWithoutATemplateGetNoThumbnailAndAnIncompleteSetIsNotKept) {
    // Start isn't used here because it registers the templates of all models.
    runtime = std::make_unique<Engine::Runtime>();
    const std::vector<VehicleThumbnails::Entry> entries = VehicleThumbnails::Entries(definitions);
    // Only two of the models can be built.
    for (std::size_t i = 0; i < 2; ++i) {
        // This folder is a resource path for trains or wagons; inside the loop it hides the temp
        // folder of the fixture.
        const std::string folder = entries[i].locomotive ? "DynamicPrefabs/Trains/" : "DynamicPrefabs/Wagons/";
        Engine::Resources::Register(folder + entries[i].name, Content::World::VehicleTemplates::Make(
                                                                   entries[i].name, entries[i].locomotive, entries[i].eraOrMaterial));
    }
    VehicleThumbnails maker(definitions, renderer.get(), file);
    EXPECT_EQ(maker.MakeAll(), VehicleThumbnails::Outcome::Drawn);
    ASSERT_NE(maker.Atlas(), nullptr);
    EXPECT_EQ(maker.Atlas()->SpriteCount(), 2u) << "the others fall back where the screens look them up";
    // Entry 1 is the last with a template and entry 2 the first without, so the pair tests both
    // sides of the limit.
    EXPECT_NE(maker.Atlas()->GetSprite(entries[1].name), nullptr);
    EXPECT_EQ(maker.Atlas()->GetSprite(entries[2].name), nullptr);
    EXPECT_FALSE(std::filesystem::exists(file)) << "a start that can draw them all must not inherit the gaps";
    const std::vector<std::string> warnings = CacheWarnings();
    ASSERT_FALSE(warnings.empty());
    // With 30 entries the text would have to contain "28 of 30". Other warnings may come before
    // this one.
    EXPECT_NE(warnings.back().find(std::to_string(entries.size() - 2) + " of " + std::to_string(entries.size())),
              std::string::npos)
        << warnings.back();

    // None at all: nothing is registered and the kind icons stay.
    runtime.reset();
    // A new runtime drops the two templates and the atlas registered above; otherwise that atlas
    // would be taken as it is and the outcome would be Reused.
    runtime = std::make_unique<Engine::Runtime>();
    log.Clear();
    VehicleThumbnails none(definitions, renderer.get(), file);
    EXPECT_EQ(none.MakeAll(), VehicleThumbnails::Outcome::NotMade);
    EXPECT_EQ(none.Atlas(), nullptr);
    EXPECT_FALSE(Engine::Resources::Contains(KR7Application::Asset::AssetManager::VehicleThumbnailAtlas));
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_FALSE(CacheWarnings().empty());
    EXPECT_NE(CacheWarnings().back().find("No vehicle thumbnail could be drawn"), std::string::npos);
}

TEST(VehicleThumbnailsHeadless, WithNothingThatDrawsNoneAreMadeAndNothingIsWritten) {
    CapturedLog log;
    TempFolder folder;
    Engine::Runtime runtime;
    const Game::Model::Definitions definitions;
    Content::World::VehicleTemplates::Register(definitions);
    VehicleThumbnails maker(definitions, nullptr, folder.Path() / "thumbs.bin");
    EXPECT_FALSE(maker.Done());
    EXPECT_TRUE(maker.Step(1)) << "done at the first step";
    EXPECT_EQ(maker.Result(), VehicleThumbnails::Outcome::NotMade);
    // Progress reaches its end although nothing was made: it tells how far the work is, not
    // whether there are pictures.
    EXPECT_FLOAT_EQ(maker.Progress(), 1.0f);
    EXPECT_EQ(maker.Atlas(), nullptr);
    EXPECT_FALSE(Engine::Resources::Contains(KR7Application::Asset::AssetManager::VehicleThumbnailAtlas));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "thumbs.bin"));
}

TEST(VehicleThumbnailsEntries, EveryTableNameOnceTheFallbackAmongThemAndTheKeyFollowsTheTables) {
    const Game::Model::Definitions definitions;
    const std::vector<VehicleThumbnails::Entry> entries = VehicleThumbnails::Entries(definitions);
    std::set<std::string> names;
    for (const VehicleThumbnails::Entry& entry : entries) {
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name << " twice";
    }
    EXPECT_TRUE(names.contains("Prussian_P8"));
    // The fallback may come on top of the rows of the two tables, so the count has only a lower
    // bound.
    EXPECT_GE(entries.size(), definitions.LocomotiveAssets().size() + definitions.WagonAssets().size());

    std::vector<VehicleThumbnails::Entry> changed = entries;
    changed.back().eraOrMaterial += 1;
    EXPECT_NE(VehicleThumbnails::ContentKey(changed), VehicleThumbnails::ContentKey(entries))
        << "a model that carries another load looks different";
    // Entries built a second time give the same key. If it varied, a start would find its own
    // earlier cache out of date and draw again.
    EXPECT_EQ(VehicleThumbnails::ContentKey(entries), VehicleThumbnails::ContentKey(VehicleThumbnails::Entries(definitions)));
}

}  // namespace
