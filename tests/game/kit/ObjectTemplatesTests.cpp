/*
 * Checks a registry that keeps object templates by path. A registration stores a name and a
 * builder function; the first lookup runs the builder, later lookups return the same object, and
 * instantiating clones it under a given parent. The builders add to one shared counter, which the
 * fixture sets back before a test, so an expected count tells a build from a lookup or a clone.
 */
#include "game/kit/ObjectTemplates.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

#include <engine/GameObject.h>

#include <gtest/gtest.h>

namespace
{

using QF::Game::Kit::ObjectTemplates;

// Templates live until the process ends: each test registers paths of its own.
int s_Builds = 0;

void BuildMarked(Engine::GameObject& _root)
{
    ++s_Builds;
    Engine::GameObject::Create("Mark", &_root);
}

// A second builder, so that a path can be registered again under the same name with only the
// function differing.
void BuildPlain(Engine::GameObject& _root)
{
    ++s_Builds;
    Engine::GameObject::Create("Plain", &_root);
}

class ObjectTemplatesTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The counter outlives a test, so without this the expected counts would depend on which
        // tests ran before.
        s_Builds = 0;
    }
};

TEST_F(ObjectTemplatesTest, ARegisteredTemplateIsBuiltOnceOnFirstUseAndClonedUnderTheParent)
{
    ObjectTemplates::Register("test/once", "Once", &BuildMarked);
    EXPECT_EQ(s_Builds, 0) << "nothing is built at registration";

    Engine::GameObject* original = ObjectTemplates::Find("test/once");
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->name, "Once");
    EXPECT_TRUE(original->IsTemplate());
    EXPECT_EQ(ObjectTemplates::Find("test/once"), original);
    EXPECT_EQ(s_Builds, 1);

    Engine::GameObject& parent = *Engine::GameObject::Create("Parent");
    Engine::GameObject* clone = ObjectTemplates::Instantiate(Db::ObjectTemplateRef{"test/once"}, &parent);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, original);
    EXPECT_EQ(clone->parent(), &parent);
    EXPECT_FALSE(clone->IsTemplate());
    EXPECT_EQ(s_Builds, 1) << "a clone builds nothing";
}

TEST_F(ObjectTemplatesTest, RegisteringAgainKeepsTheBuiltTemplateAndAnotherBuildReplacesIt)
{
    ObjectTemplates::Register("test/again", "Again", &BuildMarked);
    Engine::GameObject* first = ObjectTemplates::Find("test/again");

    ObjectTemplates::Register("test/again", "Again", &BuildMarked);
    EXPECT_EQ(ObjectTemplates::Find("test/again"), first) << "the same registration, as start-up repeats it";
    EXPECT_EQ(s_Builds, 1);

    ObjectTemplates::Register("test/again", "Again", &BuildPlain);
    Engine::GameObject* second = ObjectTemplates::Find("test/again");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // One build by BuildMarked and one by BuildPlain; the repeated registration in between added
    // none.
    EXPECT_EQ(s_Builds, 2);
}

TEST_F(ObjectTemplatesTest, AnUnknownPathIsNoneAndLogged)
{
    QF::Tests::LogCapture log;
    EXPECT_EQ(ObjectTemplates::Find("test/never-registered"), nullptr);
    EXPECT_EQ(ObjectTemplates::Instantiate(Db::ObjectTemplateRef{"test/never-registered"}, nullptr), nullptr);
    // One line from Find and one from Instantiate. The assertion stops the test before an index
    // could run past the end.
    ASSERT_EQ(log.Lines.size(), 2u);
    EXPECT_EQ(log.Lines[0].first, Engine::LogType::Error);
    EXPECT_EQ(log.Lines[0].second, "No object template is built for \"test/never-registered\"");
}

} // namespace
