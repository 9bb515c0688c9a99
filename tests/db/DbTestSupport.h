#pragma once

#include "db/Calculator.h"
#include "db/GameDatabase.h"
#include "db/Table.h"
#include "db/TableRow.h"

#include <engine/Log.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace DbTest
{

// The test asset: one column of every kind, nested tables, a view, the Currency tables with their
// fixed ids, and the slots "Default" and "Remote".
inline std::filesystem::path TestAssetPath()
{
    return std::filesystem::path(__FILE__).parent_path() / "data" / "TestDatabase.json";
}

// A temporary file path of its own for the running test (tests run in parallel processes).
inline std::filesystem::path TempPath(const std::string& _stem)
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = _stem + "-" + (test ? std::string(test->test_suite_name()) + "." + test->name() : "");
    for (char& c : name)
        if (c == '/')
            c = '_';
    return std::filesystem::temp_directory_path() / (name + ".json");
}

// Captures engine log lines (not echoed) for as long as it lives.
class LogCapture
{
public:
    LogCapture()
    {
        Engine::Debug::SetEchoToStderr(false);
        m_Id = Engine::Debug::Connect(
            [this](const std::string& _line, const std::string&, Engine::LogType _type) {
                Lines.push_back({_type, _line});
            });
    }
    ~LogCapture()
    {
        m_Id.Disconnect();
        Engine::Debug::SetEchoToStderr(true);
    }
    std::size_t Count(Engine::LogType _type, const std::string& _part) const
    {
        std::size_t count = 0;
        for (const auto& [type, line] : Lines)
            count += type == _type && line.find(_part) != std::string::npos ? 1 : 0;
        return count;
    }

    std::vector<std::pair<Engine::LogType, std::string>> Lines;

private:
    Engine::Connection m_Id;
};

// Registers the calculators of the test asset except the formula "Item.LastSeen", which stays unbound.
void RegisterTestCalculators();

// Every test starts on a freshly loaded process database from the test asset.
class DatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    Db::GameDatabase& Database() { return Db::GameDatabase::Instance(); }
    Db::Table& TableNamed(const std::string& _name);
    Db::RowPtr Row(const std::string& _table, const std::string& _name);

    LogCapture m_Log;
};

} // namespace DbTest
