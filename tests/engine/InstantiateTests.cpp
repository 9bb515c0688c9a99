#include "support/CaseName.h"
#include "support/EngineFixture.h"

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
        auto it = _map.find(target.Get());
        if (it != _map.end())
            target = Handle<GameObject>(static_cast<GameObject*>(it->second));
    }
};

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
    HookRecorder::Journal().clear();
    GameObject* original = MakeTemplate();
    EXPECT_TRUE(HookRecorder::Journal().empty());
    EXPECT_FALSE(original->activeInHierarchy());
    EXPECT_EQ(original->scene(), nullptr);

    GameObject* clone = GameObject::Instantiate(*original);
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
    std::function<GameObject*(const GameObject&, GameObject*)> make;
    bool underParent;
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
    parent->transform().localPosition = {100, 0, 0};
    GameObject* clone = GetParam().make(*original, parent);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->parent(), GetParam().underParent ? parent : nullptr);
    EXPECT_EQ(clone->transform().localPosition, GetParam().expectedLocal);
    EXPECT_EQ(clone->GetChild(0)->transform().localPosition, Vector3(0, 1, 0));
}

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
    EXPECT_EQ(HookRecorder::Journal(), (std::vector<std::string>{"tpl:Created"}));
    original->SetActive(true);
}

} // namespace
