#pragma once

#include "support/CloudSaveTest.h"
#include "support/ConsoleTestClient.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/AnalyticManager.h"
#include "core/managers/DebugCommands.h"
#include "core/managers/LevelManager.h"
#include "core/managers/SettingsManager.h"
#include "core/managers/WalletManager.h"

#include <engine/Task.h>
#include <platform/console/DebugConsole.h>

#include <fmt/format.h>

#include <string>

// A level manager whose chapter load only counts its starts.
class CountingLevelManager : public QF::Core::Managers::LevelManager
{
public:
    Engine::Task<void> DOInitialization() override
    {
        ++Loads;
        co_return;
    }
    int Loads = 0;
};

// The cloud save scene plus the wallet, a counting level manager and the settings manager's object with
// the debug console, its commands bound and its server on a free loopback port; one terminal connected.
class DebugCommandsTest : public CloudSaveTest
{
protected:
    using CurrencyBalance = QF::Core::Data::Local::Wallet::CurrencyBalance;
    using WalletManager = QF::Core::Managers::WalletManager;

    void SetUp() override
    {
        CloudSaveTest::SetUp();
        Engine::GameObject::Create("Analytics")->AddComponent<QF::Core::Managers::AnalyticManager>();
        Engine::GameObject* wallet = Engine::GameObject::Create("Wallet");
        wallet->AddComponent<WalletManager>();
        WalletManager::CreateBalances(*wallet);
        m_Levels = Engine::GameObject::Create("Levels")->AddComponent<CountingLevelManager>();
        Engine::GameObject* settings = Engine::GameObject::Create("Settings");
        settings->AddComponent<QF::Core::Managers::SettingsManager>();
        m_Console = settings->AddComponent<Platform::DebugConsole>();
        m_Console->Setup(0);
        QF::Core::Managers::RegisterDebugCommands(*m_Console);
        ASSERT_TRUE(m_Console->StartServer());
        ASSERT_TRUE(
            m_Terminal.Connect(m_Console->Port(), {fmt::format("/debugger/?token={}", m_Console->Token())}));
    }

    std::string Run(const std::string& _line) { return m_Terminal.Command(_line); }
    static CurrencyBalance& Balance(const std::string& _name)
    {
        return *WalletManager::Instance()->GetCurrencyBalance(_name);
    }

    CountingLevelManager* m_Levels = nullptr;
    Platform::DebugConsole* m_Console = nullptr;
    ConsoleTest::Terminal m_Terminal;
};
