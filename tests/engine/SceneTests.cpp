/*
 * Loads, activates and unloads scenes by name and checks which objects belong to them. The fixture
 * registers a builder that puts one recorded "floor" object into "Chapter". Asynchronous calls
 * return an operation that the tests hold while they step frames until it is done, or null when
 * the name matches no scene.
 */
#include "support/EngineFixture.h"

using Engine::GameObject;
using Engine::Handle;
using Engine::SceneManager;

namespace
{

class Scenes : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        SceneManager::RegisterScene("Chapter", [](Engine::Scene&)
                                    { GameObject::Create("floor")->AddComponent<HookRecorder>(); });
    }
};

TEST_F(Scenes, UnknownNameAnswersNull)
{
    Engine::Debug::SetEchoToStderr(false);
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    Engine::Debug::SetEchoToStderr(true);
}

TEST_F(Scenes, ActivationHoldsAtNinetyPercentUntilAllowed)
{
    auto load = SceneManager::LoadSceneAsync("Chapter");
    ASSERT_NE(load, nullptr);
    // Set before the first step, or the load would activate by itself within a few frames. While
    // held it stays at 0.9 and the scene cannot be found by name.
    load->allowSceneActivation = false;
    Step(10);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(SceneManager::GetSceneByName("Chapter"), nullptr);

    load->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_NE(SceneManager::GetSceneByName("Chapter"), nullptr);
}

TEST_F(Scenes, AnUnheldLoadFinishesWithinAFewFrames)
{
    auto load = SceneManager::LoadSceneAsync("Chapter");
    EXPECT_FALSE(load->isDone()); // never inside the call
    EXPECT_TRUE(UpdateUntil(5, [&] { return load->isDone(); }));
}

TEST_F(Scenes, ActiveSceneReceivesUnparentedObjects)
{
    SceneManager::LoadScene("Start");
    Engine::Scene* chapter = SceneManager::LoadScene("Chapter");
    ASSERT_TRUE(SceneManager::SetActiveScene(chapter));
    GameObject* tip = GameObject::Create("tip");
    EXPECT_EQ(tip->scene(), chapter);
    // The copy goes to the active scene too, although its source is a template.
    GameObject* clone = GameObject::Instantiate(*GameObject::CreateTemplate("chest"));
    EXPECT_EQ(clone->scene(), chapter);
}

TEST_F(Scenes, UnloadDestroysTheScenesObjects)
{
    Engine::Scene* start = SceneManager::LoadScene("Start");
    Engine::Scene* chapter = SceneManager::LoadScene("Chapter");
    // Made active so that "tip" lands in it: the unload then has to destroy an object made by hand
    // as well as the builder's.
    SceneManager::SetActiveScene(chapter);
    Handle<GameObject> tip(GameObject::Create("tip"));
    Handle<GameObject> floor(chapter->GetRootGameObjects().front());
    // The journal is shared and may hold entries from loading; cleared, it shows just what the
    // unload calls, disabling before destroying.
    HookRecorder::Journal().clear();

    auto unload = SceneManager::UnloadSceneAsync("Chapter");
    ASSERT_NE(unload, nullptr);
    EXPECT_TRUE(UpdateUntil(5, [&] { return unload->isDone(); }));
    EXPECT_FALSE(tip);
    EXPECT_FALSE(floor);
    EXPECT_EQ(HookRecorder::Journal(), (std::vector<std::string>{"floor:Disabled", "floor:Destroyed"}));
    EXPECT_EQ(SceneManager::GetSceneByName("Chapter"), nullptr);
    // With the active scene gone, the one still loaded takes its place.
    EXPECT_EQ(SceneManager::GetActiveScene(), start);
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Chapter"), nullptr);
}

} // namespace
