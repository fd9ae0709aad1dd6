/*
 * Checks the asset registry, which stores values under slash-separated paths and hands them back
 * by path and type, and the lifetime of the engine runtime behind it. The registry tests get their
 * runtime from the EngineTest fixture. The Runtime tests use plain TEST and build their own,
 * because a second one cannot exist beside the fixture's. Teardown order is read from a journal
 * that recorder components write to.
 */
#include "engine/scene/resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/scene/template.h"
#include "engine_fixture.h"

using Engine::GameObject;
using Engine::Resources;
using Engine::Template;

namespace {

// A plain struct with no engine base class, so the registry has to accept ordinary values and tell
// them apart by type.
struct Clip {
    std::string name;
    float length = 0.0f;
};

using ResourcesTest = EngineTest;

TEST_F(ResourcesTest, LoadFindsAnAssetOfTheRightTypeOnly) {
    Resources::Register("AudioClips/click", Clip{"click", 0.1f});
    Clip* clip = Resources::Load<Clip>("AudioClips/click");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "click");
    EXPECT_EQ(Resources::Load<Clip>("AudioClips/click"), clip) << "one asset, shared by every caller";
    // The path exists but holds a Clip. A mismatched type gives null, just as an unknown path
    // does, so callers have to check the pointer.
    EXPECT_EQ(Resources::Load<int>("AudioClips/click"), nullptr);
    EXPECT_EQ(Resources::Load<Clip>("AudioClips/clack"), nullptr);
    // A path can be registered only once; the second attempt throws.
    EXPECT_THROW(Resources::Register("AudioClips/click", Clip{}), std::invalid_argument);
    EXPECT_THROW(Resources::Register("", Clip{}), std::invalid_argument);
}

TEST_F(ResourcesTest, LoadAllTakesTheFolderAndItsSubfoldersInPathOrder) {
    // Registered before click but expected after it, so the result follows the path order and not
    // the order of registration.
    Resources::Register("AudioClips/train/horn", Clip{"horn"});
    Resources::Register("AudioClips/click", Clip{"click"});
    // Shares its first letters with the folder but is not inside it, so matching has to stop at a
    // folder boundary.
    Resources::Register("AudioClipsExtra/whistle", Clip{"whistle"});
    Resources::Register("AudioClips/count", 3);
    Resources::Register("Audio", Clip{"not in the folder"});

    std::vector<std::string> names;
    for (Clip* clip : Resources::LoadAll<Clip>("AudioClips/")) {
        names.push_back(clip->name);
    }
    EXPECT_EQ(names, (Lines{"click", "horn"}));
    // The four clips count here wherever they lie; the int at AudioClips/count is left out by its
    // type.
    EXPECT_EQ(Resources::LoadAll<Clip>("").size(), 4u);
    EXPECT_TRUE(Resources::LoadAll<Clip>("Nowhere").empty());
}

TEST_F(ResourcesTest, TemplatesKeepTheirIdentityThroughTheRegistry) {
    Template wagon("Wagon_01",
                   [](Engine::Transform* parent) { return GameObject::Create("Wagon_01", parent); });
    // Same name and same builder code as wagon, but constructed separately. Equality follows the
    // constructed template and its copies, not what it contains.
    Template lookalike("Wagon_01",
                       [](Engine::Transform* parent) { return GameObject::Create("Wagon_01", parent); });
    Resources::Register("DynamicPrefabs/Wagons/Wagon_01", wagon);

    const Template* loaded = Resources::Load<Template>("DynamicPrefabs/Wagons/Wagon_01");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(*loaded, wagon);
    EXPECT_FALSE(*loaded == lookalike) << "same name, different template";

    // The hash has to agree with equality for templates to work as keys. The registered copy finds
    // wagon's entry, 1 + 1 = 2, while the lookalike gets an entry of its own.
    std::unordered_map<Template, int> pools;
    pools[wagon] = 1;
    pools[*loaded] += 1;
    pools[lookalike] = 7;
    EXPECT_EQ(pools.size(), 2u);
    EXPECT_EQ(pools[wagon], 2);

    GameObject* made = Engine::Object::Instantiate(*loaded);
    EXPECT_EQ(made->Name(), "Wagon_01");
    EXPECT_THROW(Template("Empty", nullptr), std::invalid_argument);
}

TEST(Runtime, OnlyOneExistsAndTeardownDestroysEverything) {
    // Declared outside the runtime's scope because the recorders still write to it while the
    // runtime is being destroyed.
    Journal journal;
    EXPECT_FALSE(Engine::Runtime::Exists());
    {
        Engine::Runtime runtime;
        EXPECT_THROW(Engine::Runtime second, std::logic_error);
        GameObject* host = GameObject::Create("host");
        host->AddComponent<Recorder>(journal, "host");
        Engine::Object::DontDestroyOnLoad(host);
        GameObject::Create("scenery")->AddComponent<Recorder>(journal, "scenery");
        // Drops the lines from creation so that only the teardown is left to compare.
        journal.Take();
    }
    EXPECT_FALSE(Engine::Runtime::Exists());
    EXPECT_THROW(Engine::Runtime::Current(), std::logic_error);
    // The host was created first but goes last, since DontDestroyOnLoad took it out of the
    // ordinary scene.
    EXPECT_EQ(journal.Take(),
              (Lines{"scenery.OnDisable", "scenery.OnDestroy", "host.OnDisable", "host.OnDestroy"}));
}

// A kind's list of enabled components, as the renderers keep theirs.
struct Listed {
    std::vector<Engine::Component*> enabled;
};

// Joins the list while enabled, like a camera or a light.
class ListedComponent final : public Engine::Component {
protected:
    // The list is found through the current runtime on each call, so Current() has to keep working
    // while a runtime tears its objects down.
    void OnEnable() override { Engine::Runtime::Current().Registry<Listed>().enabled.push_back(this); }
    void OnDisable() override {
        auto& enabled = Engine::Runtime::Current().Registry<Listed>().enabled;
        // Erasing end() is undefined, so this relies on an earlier OnEnable having added the
        // component.
        enabled.erase(std::find(enabled.begin(), enabled.end(), this));
    }
};

TEST(Runtime, RegistriesBelongToOneRuntimeAndOutliveItsObjects) {
    {
        Engine::Runtime runtime;
        GameObject::Create("a")->AddComponent<ListedComponent>();
        GameObject::Create("b")->AddComponent<ListedComponent>();
        Listed& listed = runtime.Registry<Listed>();
        EXPECT_EQ(listed.enabled.size(), 2u);
        // Asking again returns the same object, so a reference to a registry can be kept while the
        // runtime lives.
        EXPECT_EQ(&runtime.Registry<Listed>(), &listed);
        // The teardown's OnDisable calls still reach the list.
    }
    // Can be built only because the first runtime has ended. Its list starts empty, which a list
    // shared between runtimes would not guarantee.
    Engine::Runtime next;
    EXPECT_TRUE(next.Registry<Listed>().enabled.empty());
}

}  // namespace
