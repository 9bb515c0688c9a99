/*
 * Checks what GameObject::Instantiate carries into a clone and what it leaves behind. Field
 * values, local placement and the active flag are copied, handles into the cloned tree are
 * redirected to the clone's own objects, and event subscriptions are dropped. MakeTemplate builds
 * the two-object tree for the template and placement tests, while the Pointing tests build
 * ordinary objects. Hook calls are read from the shared HookRecorder journal, which must be
 * cleared before the part of a test whose calls are compared.
 */
#include "support/CaseName.h"
#include "support/EngineFixture.h"

#include <vector>

using Engine::GameObject;
using Engine::Handle;
using Engine::Vector3;

namespace
{

// Holds a reference into its own tree; cloning must point it at the clone.
struct Linked : HookRecorder
{
    Handle<GameObject> target;
    int value = 0;

protected:
    void OnCloned(const Engine::CloneMap& _map) override
    {
        // The map leads from an original object to its copy, so the lookup uses the object the
        // handle still names. A target outside the cloned tree is not found and is kept.
        auto it = _map.find(target.Get());
        // The cast is sound because the key was a GameObject, and its copy is therefore one too.
        if (it != _map.end())
            target = Handle<GameObject>(static_cast<GameObject*>(it->second));
    }
};

// The root stands at {1, 2, 3} with one child at {0, 1, 0}. The root's link names that child, so a
// clone whose link was copied unchanged would point back into the template.
GameObject* MakeTemplate()
{
    GameObject* original = GameObject::CreateTemplate("tpl");
    original->transform().localPosition = {1, 2, 3};
    GameObject* part = GameObject::Create("part", original);
    part->transform().localPosition = {0, 1, 0};
    auto* linked = original->AddComponent<Linked>();
    linked->target = Handle<GameObject>(part);
    linked->value = 5;
    return original;
}

TEST_F(EngineTest, TemplatesReceiveNoHooksAndClonesDo)
{
    // Cleared before the template is built, so the empty journal below also covers AddComponent on
    // a template.
    HookRecorder::Journal().clear();
    GameObject* original = MakeTemplate();
    EXPECT_TRUE(HookRecorder::Journal().empty());
    EXPECT_FALSE(original->activeInHierarchy());
    EXPECT_EQ(original->scene(), nullptr);

    GameObject* clone = GameObject::Instantiate(*original);
    // Created and Enabled run inside Instantiate. Started is absent because no frame has been
    // stepped.
    EXPECT_EQ(HookRecorder::Journal(), (std::vector<std::string>{"tpl:Created", "tpl:Enabled"}));
    auto* linked = clone->GetComponent<Linked>();
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->value, 5);
    EXPECT_EQ(linked->target.Get(), clone->GetChild(0)); // remapped into the clone
    EXPECT_EQ(clone->scene(), Engine::SceneManager::GetActiveScene());
}

struct PlacementCase
{
    const char* name;
    // Takes the template and a possible parent. The top-level cases ignore the parent, which lets
    // one test body serve both kinds.
    std::function<GameObject*(const GameObject&, GameObject*)> make;
    bool underParent;
    // Local to the parent where there is one, otherwise the same as the world position.
    Vector3 expectedLocal;
};

using TestSupport::PrintTo;

class Placement : public EngineTest, public ::testing::WithParamInterface<PlacementCase>
{
};

TEST_P(Placement, CloneLandsWhereAsked)
{
    GameObject* original = MakeTemplate();
    GameObject* parent = GameObject::Create("parent");
    // Away from the origin, so that a mix-up of local and world coordinates shows up as a
    // difference of 100 in x.
    parent->transform().localPosition = {100, 0, 0};
    GameObject* clone = GetParam().make(*original, parent);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->parent(), GetParam().underParent ? parent : nullptr);
    EXPECT_EQ(clone->transform().localPosition, GetParam().expectedLocal);
    // Only the root of the clone is placed. Its child keeps its own offset in every case.
    EXPECT_EQ(clone->GetChild(0)->transform().localPosition, Vector3(0, 1, 0));
}

// With a parent but no position, Instantiate keeps the template's {1, 2, 3} as the offset from
// that parent, while InstantiateLocal puts the clone at local zero.
INSTANTIATE_TEST_SUITE_P(
    Engine, Placement,
    ::testing::Values(
        PlacementCase{.name = "TopLevelKeepsOwnPlacement",
                      .make = [](const GameObject& _o, GameObject*) { return GameObject::Instantiate(_o); },
                      .underParent = false,
                      .expectedLocal = {1, 2, 3}},
        PlacementCase{.name = "TopLevelAtWorldPosition",
                      .make =
                          [](const GameObject& _o, GameObject*) {
                              // The given position replaces the template's {1, 2, 3} and is not
                              // added to it.
                              return GameObject::Instantiate(_o, {5, 0, 5}, Engine::Quaternion::identity());
                          },
                      .underParent = false,
                      .expectedLocal = {5, 0, 5}},
        PlacementCase{.name = "UnderParentKeepsLocalPlacement",
                      .make = [](const GameObject& _o, GameObject* _p)
                      { return GameObject::Instantiate(_o, _p); },
                      .underParent = true,
                      .expectedLocal = {1, 2, 3}},
        PlacementCase{.name = "UnderParentAtLocalZero",
                      .make = [](const GameObject& _o, GameObject* _p)
                      { return GameObject::InstantiateLocal(_o, _p); },
                      .underParent = true,
                      .expectedLocal = {0, 0, 0}},
        PlacementCase{.name = "UnderParentAtWorldPosition",
                      .make =
                          [](const GameObject& _o, GameObject* _p)
                      {
                          // World x 101 under a parent at x 100 leaves a local x of 1.
                          return GameObject::Instantiate(_o, {101, 0, 0}, Engine::Quaternion::identity(), _p);
                      },
                      .underParent = true,
                      .expectedLocal = {1, 0, 0}}),
    TestSupport::CaseName());

TEST_F(EngineTest, InactiveTemplateClonesInactive)
{
    GameObject* original = MakeTemplate();
    original->SetActive(false);
    HookRecorder::Journal().clear();
    GameObject* clone = GameObject::Instantiate(*original);
    EXPECT_FALSE(clone->activeSelf());
    // The clone copies the inactive flag before its hooks run, so it is created but never enabled.
    EXPECT_EQ(HookRecorder::Journal(), (std::vector<std::string>{"tpl:Created"}));
    original->SetActive(true);
}

// Handles a component copies into itself, without an OnCloned: the engine points those into the cloned tree
// at the clone's objects and leaves the others alone.
struct Pointing : Engine::Component
{
    Handle<GameObject> child;
    Handle<GameObject> self;
    // Typed as the base class and aimed at a component on the child, so redirecting has to work
    // for components as well as for objects.
    Handle<Engine::Component> sibling;
    Handle<GameObject> outside;
    // Held in a container: OnCloned's to remap, not the engine's.
    std::vector<Handle<GameObject>> listed;
    // This event and the two connection holders below are members like the handles, but a clone
    // must start with them empty.
    Engine::Event<> raised;
    Engine::Connection connection;
    Engine::Connections connections;
};

TEST_F(EngineTest, HandlesCopiedIntoACloneFollowTheCloneInsideItsTreeAndKeepTheirObjectOutside)
{
    GameObject* outside = GameObject::Create("outside");
    GameObject* original = GameObject::Create("original");
    GameObject* part = GameObject::Create("part", original);
    auto* other = part->AddComponent<HookRecorder>();
    auto& pointing = *original->AddComponent<Pointing>();
    pointing.child = part;
    pointing.self = original;
    pointing.sibling = other;
    pointing.outside = outside;
    pointing.listed = {Handle<GameObject>(part)};

    GameObject* clone = GameObject::Instantiate(*original);
    // Pointing has no OnCloned, so whatever changed in this copy was changed by the engine.
    const auto& copy = *clone->GetComponent<Pointing>();
    EXPECT_EQ(copy.child.Get(), clone->GetChild(0));
    EXPECT_EQ(copy.self.Get(), clone);
    // The component handle must land on the matching component of the clone's child, not merely on
    // some object in the clone.
    EXPECT_EQ(copy.sibling.Get(), clone->GetChild(0)->GetComponent<HookRecorder>());
    EXPECT_EQ(copy.outside.Get(), outside) << "outside the cloned tree: the same object";
    EXPECT_EQ(copy.listed.front().Get(), part) << "a container's handles are left to OnCloned";
    EXPECT_EQ(pointing.child.Get(), part) << "the original keeps its own";
}

TEST_F(EngineTest, ACloneStartsWithoutTheOriginalsSubscriptions)
{
    Engine::Event<> outsideEvent;
    int calls = 0;
    auto& original = *GameObject::Create("original")->AddComponent<Pointing>();
    // Three subscriptions in all: two on the outside event, held in the two different ways, and
    // one on the component's own event.
    original.connection = outsideEvent.Connect([&calls] { ++calls; });
    original.connections += outsideEvent.Connect([&calls] { ++calls; });
    original.connections += original.raised.Connect([&calls] { ++calls; });

    GameObject* clone = GameObject::Instantiate(original.gameObject());
    auto& copy = *clone->GetComponent<Pointing>();
    EXPECT_FALSE(copy.connection.IsConnected());
    EXPECT_TRUE(copy.connections.Empty());
    // Had the handler list been copied along with the event, this call would raise the count to 1.
    copy.raised.Invoke();
    EXPECT_EQ(calls, 0) << "the copied event has no handler";
    // Cloning must neither move nor break the connection held by the original.
    EXPECT_TRUE(original.connection.IsConnected());
    outsideEvent.Invoke();
    // The outside event has added 2 and this one adds 1. A subscription duplicated for the clone
    // would push the total past 3.
    original.raised.Invoke();
    EXPECT_EQ(calls, 3) << "the original's three subscriptions, once each";
}

} // namespace
