#pragma once

#include "game/GameCalculators.h"

#include <GeneratedTables.h>
#include <db/Calculator.h>
#include <db/GameDatabase.h>
#include <engine/Clock.h>
#include <engine/FrameLoop.h>
#include <engine/Random.h>
#include <gtest/gtest.h>

// The shipped game database, freshly loaded for each test, with the row classes and calculators registered,
// a seeded shared generator and a fixed local clock (override with SetNow).
class GameDbTest : public ::testing::Test
{
protected:
    static constexpr const char* kAssetPath = HOTEL_DATA_DIR "/GameDatabase.json";

    void SetUp() override
    {
        Engine::FrameLoop::Reset();
        Engine::Random::InitState(1);
        SetNow(std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + std::chrono::hours{12});
        GeneratedTables::RegisterRowFactories();
        QF::Game::RegisterGameCalculators(Db::CalculatorRegistry::Global());
        Db::GameDatabase::SetAssetPath(kAssetPath);
        Db::GameDatabase::ResetInstance();
        Db::GameDatabase::Instance();
    }

    void TearDown() override
    {
        Db::GameDatabase::ResetInstance();
        Engine::Clock::SetSource(nullptr);
        Engine::FrameLoop::Reset();
    }

    // Local now as the game reads it (the virtual clock has no UTC offset).
    void SetNow(std::chrono::system_clock::time_point _now)
    {
        m_Now = _now;
        Engine::Clock::SetSource([this] { return m_Now; });
    }
    void Advance(std::chrono::system_clock::duration _by) { m_Now += _by; }

private:
    std::chrono::system_clock::time_point m_Now;
};
