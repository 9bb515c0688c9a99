#pragma once

#include "game/GameCalculators.h"
#include "game/GameTemplates.h"

#include <GeneratedTables.h>
#include <db/Calculator.h>
#include <db/GameDatabase.h>
#include <engine/Clock.h>
#include <engine/Random.h>
#include <engine/Runtime.h>
#include <gtest/gtest.h>
#include <platform/Services.h>

#include <chrono>

// The base of every game test: a fresh engine runtime and service layer before and after the test, the
// shipped game database with the row classes, calculators and object templates registered, a seeded shared
// generator and a fixed local clock (override with SetNow, move with Advance).
class GameWorldTest : public ::testing::Test
{
protected:
    static constexpr const char* kAssetPath = HOTEL_DATA_DIR "/GameDatabase.json";

    void SetUp() override
    {
        Engine::ResetRuntime();
        Platform::ResetServicesForTests();
        Engine::Random::InitState(1);
        SetNow(std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + std::chrono::hours{12});
        GeneratedTables::RegisterRowFactories();
        QF::Game::RegisterGameCalculators(Db::CalculatorRegistry::Global());
        QF::Game::RegisterGameTemplates();
        Db::GameDatabase::SetAssetPath(kAssetPath);
        Db::GameDatabase::Instance();
    }

    void TearDown() override
    {
        Engine::ResetRuntime();
        Platform::ResetServicesForTests();
        Engine::Clock::SetSource(nullptr);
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
