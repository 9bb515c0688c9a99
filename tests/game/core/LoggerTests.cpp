/*
 * Checks static logging calls against two outputs: the engine log, caught by the fixture's
 * capture, and the label text held by a Logger component in the scene. Each test starts in a
 * freshly loaded scene, which the test that expects no instance relies on. Tests that need a label
 * create the component first and read its lines back afterwards. The static calls find that
 * component by themselves, so the order in which loggers are created decides who gets the lines.
 */
#include "core/utilities/Logger.h"
#include "support/LogCapture.h"

#include <engine/FrameLoop.h>
#include <engine/GameObject.h>
#include <engine/Scene.h>

#include <gtest/gtest.h>

#include <string>

using QF::Core::Utilities::Logger;
using QF::Tests::LogCapture;

namespace
{

class LoggerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::FrameLoop::Reset();
        Engine::SceneManager::RegisterScene("LoggerScene", [](Engine::Scene&) {});
        Engine::SceneManager::LoadScene("LoggerScene");
    }
    void TearDown() override { Engine::FrameLoop::Reset(); }

    // The game object owns the component, so the reference is good only until that object is
    // destroyed.
    static Logger& MakeLogger(const char* _name, bool _withLabel)
    {
        Logger* logger = Engine::GameObject::Create(_name)->AddComponent<Logger>();
        logger->SetHasLogText(_withLabel);
        return *logger;
    }

    LogCapture m_Log;
};

TEST_F(LoggerTest, LinesGoToTheEngineLogAtTheirSeverity)
{
    Logger::Log("Ad Manager", "Rewarded Ad Loaded");
    // The false flag drops the line altogether, which is why four calls leave three lines.
    Logger::Log("Player Data", "hidden", false);
    Logger::LogWarning("Game Manager", "careful");
    Logger::LogError("ShopManager", "broken");

    ASSERT_EQ(m_Log.Lines.size(), 3u);
    EXPECT_EQ(m_Log.Lines[0],
              std::make_pair(Engine::LogType::Log, std::string("[Ad Manager] Rewarded Ad Loaded")));
    EXPECT_EQ(m_Log.Lines[1],
              std::make_pair(Engine::LogType::Warning, std::string("[Game Manager] careful")));
    EXPECT_EQ(m_Log.Lines[2], std::make_pair(Engine::LogType::Error, std::string("[ShopManager] broken")));
}

TEST_F(LoggerTest, LabelReceivesEveryLineAndColoursOnlyWhenEnabled)
{
    Logger& logger = MakeLogger("Logger", true);
    // Channels become two hex digits each, alpha last: 0.5 * 255 = 127.5 gives 80.
    logger.WarningColor = {1.0f, 0.0f, 0.0f, 1.0f};
    logger.ErrorColor = {0.0f, 0.5f, 1.0f, 0.0f};

    Logger::Log("T", "info");
    Logger::Log("T", "skipped", false);
    // Logged before colouring is on, so it stays plain: colour is fixed when a line is added, not
    // when the text is read.
    Logger::LogWarning("T", "plain warning");
    logger.EnableTextColor = true;
    Logger::LogWarning("T", "warn");
    Logger::LogError("T", "err");

    EXPECT_EQ(logger.LogText(), "\n[T] info\n[T] plain warning\n<color=#FF0000FF>[T] warn</color>"
                                "\n<color=#0080FF00>[T] err</color>")
        << "an error written through LogError is shown once, not again through the exception mirror";
}

TEST_F(LoggerTest, WithoutLabelOrInstanceOnlyTheEngineLogIsWritten)
{
    Logger::LogError("T", "no logger");
    EXPECT_EQ(Logger::Instance(), nullptr);
    Logger& logger = MakeLogger("Logger", false);
    logger.EnableTextColor = true;
    Logger::LogWarning("T", "no label");
    Logger::LogError("T", "no label");

    EXPECT_TRUE(logger.LogLines().empty());
    EXPECT_EQ(m_Log.Lines.size(), 3u);
}

TEST_F(LoggerTest, LabelKeepsOnlyTheLastLines)
{
    Logger& logger = MakeLogger("Logger", true);
    // Writes 0 to MaxLabelLines + 49, so the oldest 50 lines, 0 to 49, must fall out and 50
    // becomes the front.
    for (std::size_t i = 0; i < Logger::MaxLabelLines + 50; ++i)
        Logger::Log("T", std::to_string(i));

    ASSERT_EQ(logger.LogLines().size(), Logger::MaxLabelLines);
    EXPECT_EQ(logger.LogLines().front(), "[T] 50");
    EXPECT_EQ(logger.LogLines().back(), "[T] " + std::to_string(Logger::MaxLabelLines + 49));
}

TEST_F(LoggerTest, ASecondLoggerWarnsAndStaysInertUntilTheFirstIsDestroyed)
{
    Logger& first = MakeLogger("First", true);
    Logger& second = MakeLogger("Second", true);
    EXPECT_EQ(m_Log.Lines.back(),
              std::make_pair(Engine::LogType::Warning, std::string(Logger::kDuplicateWarning)));
    EXPECT_EQ(Logger::Instance(), &first);

    Logger::Log("T", "to the first");
    Engine::Debug::LogException("boom", "at frame\n");
    // The trace loses its trailing newline, but the newline between message and trace stays even
    // when the trace is empty, as the last check shows.
    EXPECT_EQ(first.LogText(), "\n[T] to the first\nboom\nat frame");
    EXPECT_TRUE(second.LogLines().empty()) << "the inert logger mirrors no exception";

    // No frame runs before the next lookup, so the destroyed logger must stop counting at once.
    Engine::GameObject::Destroy(&first.gameObject());
    EXPECT_EQ(Logger::Instance(), &second) << "the next lookup finds the remaining logger";
    Engine::Debug::LogException("again", "");
    EXPECT_EQ(second.LogText(), "\nagain\n");
}

} // namespace
