/*
 * Checks the object pool: which instance a retrieval hands out, what becomes of one that is
 * returned, and what happens with destroyed, repeated or wrongly typed ones. PooledItem writes its
 * pool callbacks into a shared journal together with its active state, which shows whether the
 * pool calls it before or after moving it. The pool is static and outlives a test, so the fixture
 * clears it and the journal each time. Tests retrieve and return items, then compare instances and
 * journal.
 */
#include "asset_manager/object_pool.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/frame_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "support/captured_log.h"

namespace {

// Every pool call an item hears, with whether it was active in the hierarchy at that moment.
std::vector<std::string> journal;

class PooledItem : public Engine::Component, public Utils::IPoolable {
public:
    void OnRetrieveFromPool() override { Note("retrieve"); }
    void OnReturnToPool() override { Note("return"); }

private:
    // The active state is read at the time of the call, so "return first active" proves that the
    // callback came before the move under the inactive pool object.
    void Note(const char* what) {
        journal.push_back(std::string(what) + " " + GetGameObject()->Name() +
                          (GetGameObject()->ActiveInHierarchy() ? " active" : " inactive"));
    }
};

// Not part of the template's object; it serves as the wrong type to ask for.
class PlainItem : public Engine::Component {};

Engine::Template ItemTemplate(std::string name) {
    return Engine::Template(name, [name](Engine::Transform* parent) {
        Engine::GameObject* root = Engine::GameObject::Create(name, parent);
        root->AddComponent<PooledItem>();
        return root;
    });
}

class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest() {
        journal.clear();
        Utils::ObjectPool::Clear();
        parent = Engine::GameObject::Create("List")->GetTransform();
    }
    // The body runs before the members are destroyed, so the pool is emptied while the runtime
    // still exists.
    ~ObjectPoolTest() override { Utils::ObjectPool::Clear(); }

    PooledItem* Retrieve(const Engine::Template& from) {
        return Utils::ObjectPool::RetrieveInstanceFromPool<PooledItem>(parent, from);
    }
    static void Return(PooledItem* item, const Engine::Template& to) {
        Utils::ObjectPool::ReturnInstanceToPool(item, to);
    }
    static Engine::GameObject* Object(Engine::Component* component) { return component->GetGameObject(); }

    Engine::Runtime runtime;
    Engine::FrameDriver driver{runtime};
    Engine::Transform* parent = nullptr;
    const Engine::Template item = ItemTemplate("Item");
};

TEST_F(ObjectPoolTest, TheInstanceReturnedLastIsHandedOutFirst) {
    PooledItem* first = Retrieve(item);
    PooledItem* second = Retrieve(item);
    ASSERT_NE(first, second);
    EXPECT_TRUE(journal.empty()) << "new instances are not told they came from the pool";
    Object(first)->SetName("first");
    Object(second)->SetName("second");

    Return(first, item);
    Return(second, item);
    EXPECT_EQ(journal, (std::vector<std::string>{"return first active", "return second active"}));
    Engine::Transform* poolParent = Utils::ObjectPool::PoolParent();
    EXPECT_EQ(poolParent->GetGameObject()->Name(), "PoolParent");
    EXPECT_FALSE(poolParent->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Object(second)->GetTransform()->Parent(), poolParent);
    EXPECT_FALSE(Object(second)->ActiveInHierarchy());
    EXPECT_EQ(parent->ChildCount(), 0);

    journal.clear();
    // second was returned last and so comes out first; the third retrieval finds nothing left and
    // gets a new instance.
    EXPECT_EQ(Retrieve(item), second);
    EXPECT_EQ(Retrieve(item), first);
    PooledItem* third = Retrieve(item);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    // Told while still under the pool, then moved back, active, under the caller's parent.
    EXPECT_EQ(journal, (std::vector<std::string>{"retrieve second inactive", "retrieve first inactive"}));
    EXPECT_EQ(Object(second)->GetTransform()->Parent(), parent);
    EXPECT_TRUE(Object(second)->ActiveInHierarchy());
    EXPECT_EQ(parent->ChildCount(), 3);
}

TEST_F(ObjectPoolTest, AHandedOutInstanceHasUnitScaleUnderItsNewParent) {
    PooledItem* pooled = Retrieve(item);
    Object(pooled)->GetTransform()->SetLocalScale(glm::vec3(3.0f));
    Return(pooled, item);
    Engine::Transform* otherParent = Engine::GameObject::Create("Other")->GetTransform();
    // The item was returned with scale 3 and arrives under a parent of scale 2. A local scale of
    // exactly 1 shows that neither the old 3 nor a correction for the parent's 2 is left on it.
    otherParent->SetLocalScale(glm::vec3(2.0f));
    auto* again = Utils::ObjectPool::RetrieveInstanceFromPool<PooledItem>(otherParent, item);
    ASSERT_EQ(again, pooled);
    EXPECT_EQ(Object(again)->GetTransform()->Parent(), otherParent);
    EXPECT_EQ(Object(again)->GetTransform()->LocalScale(), glm::vec3(1.0f));
}

TEST_F(ObjectPoolTest, AnInstanceDestroyedWhilePooledIsSkipped) {
    PooledItem* kept = Retrieve(item);
    PooledItem* doomed = Retrieve(item);
    Return(kept, item);
    Return(doomed, item);
    // doomed was returned last and is next in line when it is destroyed, so the retrieval below
    // has to pass over it to reach kept.
    Engine::Object::Destroy(Object(doomed));
    driver.RunFrame(0.1);

    EXPECT_EQ(Retrieve(item), kept);
    PooledItem* fresh = Retrieve(item);
    EXPECT_NE(fresh, kept);
}

TEST_F(ObjectPoolTest, InstancesAreKeptPerTemplate) {
    const Engine::Template other = ItemTemplate("Other");
    PooledItem* fromItem = Retrieve(item);
    Return(fromItem, item);
    PooledItem* fromOther = Retrieve(other);
    EXPECT_NE(fromOther, fromItem);
    EXPECT_EQ(Object(fromOther)->Name(), "Other");
    // A copy of a template is the same template.
    const Engine::Template copy = item;
    EXPECT_EQ(Retrieve(copy), fromItem);
}

TEST_F(ObjectPoolTest, AskingForAnotherTypeThanWasPooledIsAProgrammingError) {
    Return(Retrieve(item), item);
    // The template is right and an instance is waiting, but its object has no PlainItem.
    EXPECT_THROW(Utils::ObjectPool::RetrieveInstanceFromPool<PlainItem>(parent, item), std::invalid_argument);
}

TEST_F(ObjectPoolTest, ReturningNothingOrADestroyedInstanceDoesNothing) {
    Utils::ObjectPool::ReturnInstanceToPool(nullptr, item);
    PooledItem* gone = Retrieve(item);
    // Taken while the item is alive: the raw pointer must not be used after the destruction,
    // whereas the handle can still be passed on.
    Engine::ObjectHandle<Engine::Component> handle(gone);
    Engine::Object::Destroy(Object(gone));
    driver.RunFrame(0.1);
    Utils::ObjectPool::ReturnInstanceToPool(handle, item);
    EXPECT_TRUE(journal.empty());
    PooledItem* next = Retrieve(item);
    EXPECT_TRUE(Engine::ObjectHandle<Engine::Component>(next).IsAlive());
    EXPECT_TRUE(journal.empty()) << "nothing was pooled, so this one is new";
}

TEST_F(ObjectPoolTest, ReturningAnInstanceAlreadyInThePoolChangesNothing) {
    PooledItem* first = Retrieve(item);
    PooledItem* second = Retrieve(item);
    Return(second, item);
    Return(first, item);
    journal.clear();
    {
        CapturedLog log;
        Return(first, item);   // twice in a row
        Return(second, item);  // already lower in the stack
        Return(first, ItemTemplate("Other"));  // in the pool under its own template
        // One warning per refused return, including the one under another template: being in the
        // pool at all is what counts.
        EXPECT_EQ(log.Warnings().size(), 3u);
    }
    EXPECT_TRUE(journal.empty()) << "no second OnReturnToPool";
    // first was returned last, so it comes out first. Had a refused return been stored, the same
    // instance would come out twice and two callers would share it.
    PooledItem* a = Retrieve(item);
    PooledItem* b = Retrieve(item);
    PooledItem* c = Retrieve(item);
    EXPECT_EQ(a, first);
    EXPECT_EQ(b, second);
    EXPECT_NE(c, first);
    EXPECT_NE(c, second) << "a third retrieval makes a new instance";
}

TEST_F(ObjectPoolTest, APoolObjectDestroyedWithItsSceneIsMadeAgain) {
    PooledItem* pooled = Retrieve(item);
    Return(pooled, item);
    // The pooled instance is a child of this object and is destroyed with it.
    Engine::Object::Destroy(Utils::ObjectPool::PoolParent()->GetGameObject());
    driver.RunFrame(0.1);

    PooledItem* fresh = Retrieve(item);  // the stack still held the destroyed one
    ASSERT_NE(fresh, nullptr);
    // The one entry comes from the return above; a retrieve entry would mean reuse. Comparing
    // pointers would not settle it, as a new object may get the old address.
    EXPECT_EQ(journal, std::vector<std::string>{"return Item active"}) << "a new one, not the destroyed one";
    Return(fresh, item);
    Engine::Transform* poolParent = Utils::ObjectPool::PoolParent();
    EXPECT_EQ(Object(fresh)->GetTransform()->Parent(), poolParent);
    EXPECT_FALSE(poolParent->GetGameObject()->ActiveSelf());
}

TEST_F(ObjectPoolTest, ReturningChildrenTakesTheActiveOnesDepthFirst) {
    auto add = [](const char* name, Engine::Transform* under, bool active) {
        Engine::GameObject* object = Engine::GameObject::Create(name, under);
        object->AddComponent<PooledItem>();
        object->SetActive(active);
        return object;
    };
    Engine::GameObject* a = add("a", parent, true);
    add("a1", a->GetTransform(), true);
    Engine::GameObject* b = add("b", parent, false);
    add("b1", b->GetTransform(), true);
    add("c", parent, true);

    // b is inactive, so neither it nor b1 is taken, although b1 itself is set active. a1 is
    // returned even though it has gone inactive by then, so the items are chosen before the first
    // one moves.
    Utils::ObjectPool::ReturnChildrenInstancesToPool<PooledItem>(parent, item);
    EXPECT_EQ(journal, (std::vector<std::string>{"return a active", "return a1 inactive", "return c active"}))
        << "a1 went inactive when a moved under the pool before it";
    EXPECT_EQ(parent->ChildCount(), 1);
    EXPECT_EQ(parent->GetChild(0)->GetGameObject(), b);

    journal.clear();
    // A list given outright is returned without a check for active items, so b goes in here.
    Utils::ObjectPool::ReturnInstancesToPool(std::vector<PooledItem*>{b->GetComponent<PooledItem>()}, item);
    EXPECT_EQ(journal, std::vector<std::string>{"return b inactive"});
    // Last in, first out, across both calls.
    EXPECT_EQ(Object(Retrieve(item))->Name(), "b");
    // From the bottom the pool held a, a1, c and b; with b handed out, c is next.
    EXPECT_EQ(Object(Retrieve(item))->Name(), "c");
}

}  // namespace
