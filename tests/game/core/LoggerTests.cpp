#include "LogCapture.h"
#include "core/utilities/Logger.h"

#include <gtest/gtest.h>

#include <string>

using QF::Core::Utilities::Logger;
using QF::Tests::LogCapture;

namespace
{

class LoggerTest : public ::testing::Test
{
protected:
    void TearDown() override { Logger::SetInstance(nullptr); }

    LogCapture m_Log;
};

TEST_F(LoggerTest, LinesGoToTheEngineLogAtTheirSeverity)
{
    Logger::Log("Ad Manager", "Rewarded Ad Loaded");
    Logger::Log("Player Data", "hidden", false);
    Logger::LogWarning("Game Manager", "careful");
    Logger::LogError("ShopManager", "broken");

    ASSERT_EQ(m_Log.Lines.size(), 3u);
    EXPECT_EQ(m_Log.Lines[0], std::make_pair(Engine::LogType::Log, std::string("[Ad Manager] Rewarded Ad Loaded")));
    EXPECT_EQ(m_Log.Lines[1], std::make_pair(Engine::LogType::Warning, std::string("[Game Manager] careful")));
    EXPECT_EQ(m_Log.Lines[2], std::make_pair(Engine::LogType::Error, std::string("[ShopManager] broken")));
}

TEST_F(LoggerTest, LabelReceivesEveryLineAndColoursOnlyWhenEnabled)
{
    Logger logger;
    logger.SetHasLogText(true);
    logger.WarningColor = {1.0f, 0.0f, 0.0f, 1.0f};
    logger.ErrorColor = {0.0f, 0.5f, 1.0f, 0.0f};
    Logger::SetInstance(&logger);

    Logger::Log("T", "info");
    Logger::Log("T", "skipped", false);
    Logger::LogWarning("T", "plain warning");
    logger.EnableTextColor = true;
    Logger::LogWarning("T", "warn");
    Logger::LogError("T", "err");

    EXPECT_EQ(logger.LogText(), "\n[T] info\n[T] plain warning\n<color=#FF0000FF>[T] warn</color>"
                                "\n<color=#0080FF00>[T] err</color>");
}

TEST_F(LoggerTest, WithoutLabelOrInstanceOnlyTheEngineLogIsWritten)
{
    Logger logger;
    logger.EnableTextColor = true;
    Logger::LogError("T", "no label");
    Logger::SetInstance(&logger);
    Logger::LogWarning("T", "no label");
    Logger::LogError("T", "no label");

    EXPECT_TRUE(logger.LogLines().empty());
    EXPECT_EQ(m_Log.Lines.size(), 3u);
}

TEST_F(LoggerTest, LabelKeepsOnlyTheLastLines)
{
    Logger logger;
    logger.SetHasLogText(true);
    Logger::SetInstance(&logger);

    for (std::size_t i = 0; i < Logger::MaxLabelLines + 50; ++i)
        Logger::Log("T", std::to_string(i));

    ASSERT_EQ(logger.LogLines().size(), Logger::MaxLabelLines);
    EXPECT_EQ(logger.LogLines().front(), "[T] 50");
    EXPECT_EQ(logger.LogLines().back(), "[T] " + std::to_string(Logger::MaxLabelLines + 49));
}

} // namespace
