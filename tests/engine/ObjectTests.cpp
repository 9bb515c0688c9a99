/*
 * Checks object identity and the object hierarchy: handles, component lookup, sibling order, world
 * placement and change notices. Destruction has two stages that several tests tell apart: Destroy
 * makes handles and lookups lose the object at once, and a later Step releases its memory and
 * slot. The lookup tests share the tree from BuildTree, whose components carry numbers, so that a
 * result can be compared as a plain list of ids.
 */
#include "support/EngineFixture.h"

#include "engine/IdentifiedObject.h"
#include "engine/Object.h"

using Engine::GameObject;
using Engine::Handle;

namespace
{

struct Tag : Engine::Component
{
    int id = 0;
    explicit Tag(int _id = 0) : id(_id) {}
};
// Derived from Tag, so a query for Tag finds it too, while a query for OtherTag finds nothing else
// in the tree.
struct OtherTag : Tag
{
    using Tag::Tag;
};

TEST_F(EngineTest, HandlesReadNoneOnceDestroyed)
{
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    Tag* tag = child->AddComponent<Tag>(1);
    // One handle for the object destroyed, one for its child and one for a component on that
    // child: destroying the top must end all three.
    Handle<GameObject> parentHandle(parent), childHandle(child);
    Handle<Tag> tagHandle(tag);
    ASSERT_TRUE(parentHandle && childHandle && tagHandle);

    GameObject::Destroy(parent);
    // At once, before the end of the frame releases the memory.
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(tagHandle);
    EXPECT_EQ(tagHandle, nullptr);
    Step();
    // Still none after the memory is gone, so reading an old handle must not depend on the object
    // it once named.
    EXPECT_EQ(childHandle.Get(), nullptr);
}

TEST_F(EngineTest, AReusedSlotDoesNotReviveAnOldHandle)
{
    GameObject* first = GameObject::Create("first");
    Handle<GameObject> old(first);
    // Saved while the object is alive, for comparison with the object that takes over its slot.
    const auto oldId = old.Id();
    GameObject::Destroy(first);
    // The slot becomes free only when the frame ends. Without this step the second object would
    // get a different one.
    Step();
    GameObject* second = GameObject::Create("second");
    EXPECT_EQ(second->GetObjectId().Index, oldId.Index); // the slot came back
    // Both objects had the same index, so a handle must check more than the index to tell them
    // apart.
    EXPECT_FALSE(old);
    EXPECT_NE(second->GetInstanceID(), 0);
}

TEST_F(EngineTest, DestroyedChildLeavesItsParentAtOnce)
{
    GameObject* parent = GameObject::Create("parent");
    GameObject* a = GameObject::Create("a", parent);
    GameObject::Create("b", parent);
    GameObject::Destroy(a);
    // No Step in between: the child list closes up inside Destroy, and "b" moves to index 0.
    ASSERT_EQ(parent->childCount(), 1);
    EXPECT_EQ(parent->GetChild(0)->name, "b");
}

TEST_F(EngineTest, DestroyingAComponentKeepsTheObject)
{
    GameObject* go = GameObject::Create("go");
    Tag* tag = go->AddComponent<Tag>(1);
    Handle<Tag> handle(tag);
    // Given a component, Destroy ends that component alone. The object stays alive and merely
    // stops finding it.
    GameObject::Destroy(tag);
    EXPECT_FALSE(handle);
    EXPECT_EQ(go->GetComponent<Tag>(), nullptr);
    EXPECT_TRUE(go->IsAlive());
}

// Tree used by the hierarchy queries:
// root(1) ─ a(2) ─ a1(3)
//         │      └ a2(4, inactive object)
//         └ b(5) ─ b1(6, OtherTag)
struct Tree
{
    GameObject* root;
    GameObject* a2;
    GameObject* b1;
};

// Siblings keep their creation order, so a comes before b and the ids rise in pre-order. Creating
// them in another order would change the lists the tests expect.
Tree BuildTree()
{
    Tree t{};
    t.root = GameObject::Create("root");
    t.root->AddComponent<Tag>(1);
    GameObject* a = GameObject::Create("a", t.root);
    a->AddComponent<Tag>(2);
    GameObject::Create("a1", a)->AddComponent<Tag>(3);
    t.a2 = GameObject::Create("a2", a);
    t.a2->AddComponent<Tag>(4);
    // Switches off one leaf only, so exactly id 4 separates queries with inactive objects from
    // those without.
    t.a2->SetActive(false);
    GameObject* b = GameObject::Create("b", t.root);
    b->AddComponent<Tag>(5);
    t.b1 = GameObject::Create("b1", b);
    t.b1->AddComponent<OtherTag>(6);
    return t;
}

std::vector<int> Ids(const std::vector<Tag*>& _tags)
{
    std::vector<int> ids;
    for (Tag* t : _tags)
        ids.push_back(t->id);
    return ids;
}

TEST_F(EngineTest, ComponentsInChildrenComeInHierarchyPreOrder)
{
    Tree t = BuildTree();
    EXPECT_EQ(Ids(t.root->GetComponentsInChildren<Tag>(true)), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The starting object counts as part of the result, and only the inactive 4 drops out.
    EXPECT_EQ(Ids(t.root->GetComponentsInChildren<Tag>(false)), (std::vector<int>{1, 2, 3, 5, 6}));
    const auto others = t.root->GetComponentsInChildren<OtherTag>(true);
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others.front()->id, 6);
}

TEST_F(EngineTest, SiblingOrderDrivesHierarchyOrder)
{
    Tree t = BuildTree();
    // Index 1 is b. Its subtree moves with it, so 5 and 6 now come before 2, 3 and 4.
    t.root->GetChild(1)->transform().SetAsFirstSibling(); // b before a
    EXPECT_EQ(Ids(t.root->GetComponentsInChildren<Tag>(true)), (std::vector<int>{1, 5, 6, 2, 3, 4}));
}

TEST_F(EngineTest, ComponentInParentFindsSelfThenNearestAncestor)
{
    Tree t = BuildTree();
    EXPECT_EQ(t.b1->GetComponentInParent<Tag>()->id, 6);
    EXPECT_EQ(t.b1->GetComponentInParent<OtherTag>()->id, 6);
    GameObject* plain = GameObject::Create("plain", t.b1);
    // The new object has no Tag, so the search climbs one level and stops at b1 without going on
    // to b.
    EXPECT_EQ(plain->GetComponentInParent<Tag>()->id, 6);
    // An inactive object is skipped unless asked for.
    GameObject* under = GameObject::Create("under", t.a2);
    // The parent a2 is inactive. The flag makes it count, so the answer is its 4 and not the 2 of
    // the active object above it.
    EXPECT_EQ(under->GetComponentInParent<Tag>(true)->id, 4);
}

TEST_F(EngineTest, FirstActiveAcrossScenesInLoadOrder)
{
    Engine::SceneManager::RegisterScene("One",
                                        [](Engine::Scene&)
                                        {
                                            GameObject* off = GameObject::Create("off");
                                            // This scene is loaded first but holds only an
                                            // inactive Tag, so the search has to go on to the
                                            // second scene.
                                            off->AddComponent<Tag>(10);
                                            off->SetActive(false);
                                        });
    Engine::SceneManager::RegisterScene("Two", [](Engine::Scene&)
                                        { GameObject::Create("on")->AddComponent<Tag>(20); });
    Engine::SceneManager::LoadScene("One");
    Engine::SceneManager::LoadScene("Two");
    ASSERT_NE(Engine::SceneManager::FindFirstActive<Tag>(), nullptr);
    EXPECT_EQ(Engine::SceneManager::FindFirstActive<Tag>()->id, 20);
}

TEST_F(EngineTest, WorldPlacementFollowsTheParent)
{
    GameObject* parent = GameObject::Create("parent");
    parent->transform().localPosition = {10, 0, 0};
    parent->transform().localScale = {2, 2, 2};
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    GameObject* child = GameObject::Create("child", parent);
    child->transform().localPosition = {0, 0, 1};
    const Engine::Vector3 world = child->transform().position();
    // Scale, then rotation, then translation: {0, 0, 1} doubles to {0, 0, 2}, a quarter turn about
    // y makes it {2, 0, 0}, and the parent's 10 gives 12.
    EXPECT_NEAR(world.x, 12.0f, 1e-4f);
    EXPECT_NEAR(world.z, 0.0f, 1e-4f);
    // Has to undo the parent's placement: 10 back along world x is local z, halved by the scale,
    // so the local position becomes {0, 0, -5}.
    child->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(child->transform().position().x, 0.0f, 1e-4f);
    // Reparenting keeps the world position by default.
    child->SetParent(nullptr);
    // Without a parent local and world position are the same, so the world x of 0 must appear
    // here.
    EXPECT_NEAR(child->transform().localPosition.x, 0.0f, 1e-4f);
}

TEST_F(EngineTest, IdentifiedObjectsRegisterWhileAlive)
{
    const Engine::IdentifiedObject::Id id{1, 2};
    GameObject* go = GameObject::Create("identified");
    auto* identified = go->AddComponent<Engine::IdentifiedObject>(id);
    EXPECT_EQ(Engine::IdentifiedObject::Find(id), identified);
    GameObject::Destroy(go);
    // Gone from the lookup as soon as Destroy returns, with no frame in between.
    EXPECT_EQ(Engine::IdentifiedObject::Find(id), nullptr);
}

} // namespace

namespace
{

struct HierarchyListener : Engine::Component
{
    int childrenChanged = 0;
    int parentChanged = 0;
    void OnChildrenChanged() override { ++childrenChanged; }
    void OnParentChanged() override { ++parentChanged; }
};

TEST_F(EngineTest, HierarchyChangesAreAnnounced)
{
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto* la = a->AddComponent<HierarchyListener>();
    auto* lb = b->AddComponent<HierarchyListener>();
    GameObject* child = GameObject::Create("child", a);
    auto* lc = child->AddComponent<HierarchyListener>();
    GameObject* grandchild = GameObject::Create("grandchild", child);
    auto* lg = grandchild->AddComponent<HierarchyListener>();
    // Only the child's own arrival counts. The grandchild was added to child, and a is not told of
    // it.
    EXPECT_EQ(la->childrenChanged, 1);

    child->SetParent(b);
    // A move is announced at both ends: a hears of the loss and b of the gain.
    EXPECT_EQ(la->childrenChanged, 2);
    EXPECT_EQ(lb->childrenChanged, 1);
    EXPECT_EQ(lc->parentChanged, 1);
    EXPECT_EQ(lg->parentChanged, 1); // descendants hear it too

    GameObject::Create("second", b);
    child->transform().SetAsLastSibling();
    // The move, the second child and the reordering: a changed order counts even when the set of
    // children stays the same.
    EXPECT_EQ(lb->childrenChanged, 3);
    GameObject::Destroy(child);
    // Destroying a child is announced to its parent at once, without waiting for a Step.
    EXPECT_EQ(lb->childrenChanged, 4);
}

} // namespace
