/*
 * Checks three singleton bases through small derived types: the manager base stays silent when
 * nothing is found, while the component and data asset bases log an error line for a failed
 * lookup. Each test starts from a freshly loaded scene with the data assets unloaded, creates its
 * objects through Make and compares Instance() with the pointers it got back. Instance() is
 * reached through the class and not through an object, so the fixture resets the frame loop and
 * unloads assets both before and after a test.
 */
#include "support/SaveLogCapture.h"

#include "core/singletons/SingletonComponent.h"
#include "core/singletons/SingletonManager.h"
#include "core/singletons/SingletonSo.h"

#include <engine/DataAsset.h>
#include <engine/FrameLoop.h>
#include <engine/GameObject.h>
#include <engine/Scene.h>
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

namespace
{

using Engine::GameObject;
using Engine::SceneManager;

class TestManager : public QF::Core::Managers::SingletonManager<TestManager>
{
};

class TestPicker : public QF::Core::Utilities::SingletonComponent<TestPicker>
{
public:
    // The missing-instance error begins with this text, so the component test's expected line has
    // to change with it.
    static constexpr std::string_view kTypeName = "QF.Tests.TestPicker";
};

class TestAsset : public QF::Core::Utilities::SingletonSo<TestAsset>
{
public:
    static constexpr std::string_view kTypeName = "QF.Tests.TestAsset";
};

constexpr const char* kAssetFolder = "SingletonTestsData";

class SingletonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::FrameLoop::Reset();
        Engine::DataAssets::UnloadAll();
        SceneManager::LoadScene("SingletonStart");
    }
    void TearDown() override
    {
        Engine::DataAssets::UnloadAll();
        Engine::FrameLoop::Reset();
    }

    // The active state is set before the component is added, so with _active false the component
    // never sits on an active object. Tests reach the object again through gameObject() when they
    // destroy it.
    template <class T> static T* Make(const char* _name, bool _active = true)
    {
        GameObject* object = GameObject::Create(_name);
        object->SetActive(_active);
        return object->AddComponent<T>();
    }

    // A fixture member exists before SetUp runs and is new for each test, so the error counts
    // below start from zero.
    QF::Tests::LogCapture m_Log;
};

TEST_F(SingletonTest, ManagerWithoutObjectIsNoneSilentlyAndIsSearchedAgain)
{
    // Two misses followed by a hit show that an empty result is not remembered: the lookup after
    // Make searches again.
    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_EQ(TestManager::Instance(), nullptr);
    auto* manager = Make<TestManager>("manager");
    EXPECT_EQ(TestManager::Instance(), manager);
    EXPECT_TRUE(ErrorLines(m_Log).empty());
}

TEST_F(SingletonTest, ManagerLaterCreatedWinsAndItsDestructionFallsBackToFirstActive)
{
    Make<TestManager>("inactive", false);
    auto* first = Make<TestManager>("first");
    auto* second = Make<TestManager>("second");
    auto* third = Make<TestManager>("third");
    EXPECT_EQ(TestManager::Instance(), third);
    GameObject::Destroy(&third->gameObject());
    // The search skips the inactive object and takes the first active one in hierarchy order.
    EXPECT_EQ(TestManager::Instance(), first);
    // With first gone too, second is the only active candidate left, and the inactive object is
    // still passed over.
    GameObject::Destroy(&first->gameObject());
    EXPECT_EQ(TestManager::Instance(), second);
}

TEST_F(SingletonTest, ManagerOfAnUnloadedSceneIsAbsentAndTheNextScenesIsFound)
{
    SceneManager::RegisterScene("SingletonChapter", [](Engine::Scene&) { Make<TestManager>("controller"); });
    SceneManager::LoadScene("SingletonChapter");
    TestManager* old = TestManager::Instance();
    ASSERT_NE(old, nullptr);
    // The unload may take some frames, so the loop runs at most three and stops as soon as the
    // scene can no longer be found by name.
    SceneManager::UnloadSceneAsync("SingletonChapter");
    for (int i = 0; i < 3 && SceneManager::GetSceneByName("SingletonChapter") != nullptr; ++i)
        Engine::FrameLoop::RunFrame(Engine::kUnitsPerSecond / 60);
    EXPECT_EQ(TestManager::Instance(), nullptr);
    SceneManager::LoadScene("SingletonChapter");
    TestManager* next = TestManager::Instance();
    ASSERT_NE(next, nullptr);
    // A new object may reuse the old address, so comparing next with old would prove nothing.
    // IsAlive() tells whether the lookup returned a living manager.
    EXPECT_TRUE(next->IsAlive());
}

TEST_F(SingletonTest, ComponentRegistersWhenEnabledAndLogsWhenMissing)
{
    EXPECT_EQ(TestPicker::Instance(), nullptr);
    ASSERT_EQ(ErrorLines(m_Log).size(), 1U);
    EXPECT_EQ(ErrorLines(m_Log)[0], "QF.Tests.TestPicker instance could not be found.");
    auto* first = Make<TestPicker>("first");
    auto* second = Make<TestPicker>("second");
    EXPECT_EQ(TestPicker::Instance(), second);
    // Switching first off and on registers it again, so it takes over from second although it was
    // created earlier. Destroying it then falls back to second.
    first->SetEnabled(false);
    first->SetEnabled(true);
    EXPECT_EQ(TestPicker::Instance(), first);
    GameObject::Destroy(&first->gameObject());
    EXPECT_EQ(TestPicker::Instance(), second);
    EXPECT_EQ(ErrorLines(m_Log).size(), 1U);
}

TEST_F(SingletonTest, DataAssetRegistersOnLoadAndLogsOnEveryMissingLookup)
{
    // A static local is initialised once per process, so repeating this test in one run does not
    // register a second factory, and LoadAll can be expected to return exactly one asset.
    static const bool registered = []
    {
        Engine::DataAssets::Register(kAssetFolder, [] { return std::make_unique<TestAsset>(); });
        return true;
    }();
    ASSERT_TRUE(registered);
    EXPECT_EQ(TestAsset::Instance(), nullptr);
    EXPECT_EQ(TestAsset::Instance(), nullptr);
    ASSERT_EQ(ErrorLines(m_Log).size(), 2U);
    // rfind with position 0 can match only at the start, so this is a prefix test and the log line
    // may carry more text after the sentence.
    EXPECT_EQ(ErrorLines(m_Log)[0].rfind("QF.Tests.TestAsset instance could not be found.", 0), 0U)
        << ErrorLines(m_Log)[0];
    const auto loaded = Engine::DataAssets::LoadAll(kAssetFolder);
    ASSERT_EQ(loaded.size(), 1U);
    EXPECT_EQ(TestAsset::Instance(), loaded[0]);
    Engine::DataAssets::UnloadAll();
    EXPECT_EQ(TestAsset::Instance(), nullptr);
    // Two misses before the load and one after the unload make three; the successful lookup in
    // between adds none.
    EXPECT_EQ(ErrorLines(m_Log).size(), 3U);
}

} // namespace
