#include "ShopPurchaseTest.h"
#include "support/CaseName.h"
#include "support/ChildProcess.h"

#include <DB_CurrencyBalance.h>
#include <DB_PlayerProgress.h>
#include <engine/Application.h>
#include <platform/store/PurchaseStoreService.h>
#include <platform/store/StoreController.h>
#include <platform/store/StoreExtensions.h>
#include <platform/store/StoreListener.h>

#include <fmt/format.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{

using namespace std::chrono_literals;
using namespace Platform::Store;

// Set in the program that the test starts: the moment it dies at, and the data folder it plays in.
constexpr const char* kKillAtVariable = "HOTEL_SHOP_KILL_AT";
constexpr const char* kFolderVariable = "HOTEL_SHOP_KILL_FOLDER";
constexpr const char* kKillAtDelivery = "delivery";
constexpr const char* kKillAtConfirmation = "confirmation";

// The simulated store, except that being told a delivery is paid out kills the process first: the moment
// between the shop's save and the store's confirmation.
class KilledAtConfirmationStore final : public PurchaseStoreService,
                                        public StoreController,
                                        public StoreExtensions,
                                        private StoreListener
{
public:
    void SetUseFakeStore(bool _useFakeStore) override { m_Store.SetUseFakeStore(_useFakeStore); }
    void SetFakeStoreUIMode(eFakeStoreUIMode _mode) override { m_Store.SetFakeStoreUIMode(_mode); }
    void Initialize(StoreListener& _listener, const StoreConfiguration& _configuration) override
    {
        m_Listener = &_listener;
        m_Store.Initialize(*this, _configuration);
    }
    void RemoveListener(const StoreListener& _listener) override
    {
        if (m_Listener == &_listener)
            m_Listener = nullptr;
    }
    const std::vector<Product>& Products() const override { return m_Store.Products(); }
    const Product* WithId(std::string_view _id) const override { return m_Store.WithId(_id); }
    void InitiatePurchase(const std::string& _productId) override { m_Store.InitiatePurchase(_productId); }
    void ConfirmPendingPurchase(const Product& /*_product*/) override { std::raise(SIGKILL); }
    void RestoreTransactions(RestoreCallback _callback) override
    {
        m_Store.RestoreTransactions(std::move(_callback));
    }

private:
    void OnInitialized(StoreController& /*_controller*/, StoreExtensions& /*_extensions*/) override
    {
        if (m_Listener != nullptr)
            m_Listener->OnInitialized(*this, *this);
    }
    void OnInitializeFailed(eInitializationFailureReason _reason) override
    {
        if (m_Listener != nullptr)
            m_Listener->OnInitializeFailed(_reason);
    }
    void OnInitializeFailed(eInitializationFailureReason _reason, const std::string& _message) override
    {
        if (m_Listener != nullptr)
            m_Listener->OnInitializeFailed(_reason, _message);
    }
    eProcessingResult ProcessPurchase(const Product& _purchase) override
    {
        return m_Listener != nullptr ? m_Listener->ProcessPurchase(_purchase) : eProcessingResult::Pending;
    }
    void OnPurchaseFailed(const Product& _product, const PurchaseFailureDescription& _failure) override
    {
        if (m_Listener != nullptr)
            m_Listener->OnPurchaseFailed(_product, _failure);
    }
    void OnPurchaseFailed(const Product& _product, ePurchaseFailureReason _reason) override
    {
        if (m_Listener != nullptr)
            m_Listener->OnPurchaseFailed(_product, _reason);
    }

    SimulatedPurchaseStore m_Store;
    StoreListener* m_Listener = nullptr;
};

std::string ReadFile(const std::filesystem::path& _path)
{
    std::ifstream in(_path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct KillCase
{
    const char* Name;
    const char* KillAt;
};

using TestSupport::PrintTo;

// The test runs twice: in a program of its own (this test binary, started again for this test alone) that
// buys "Handful of Gems" (80 gems for real money) and dies at the moment of the case, then here, where the
// game starts again on that program's data folder.
class ShopKillTest : public ShopPurchaseTest, public ::testing::WithParamInterface<KillCase>
{
protected:
    void SetUp() override
    {
        m_KillAt = std::getenv(kKillAtVariable);
        if (m_KillAt == nullptr)
        {
            // Here the game starts only once the program has died.
            RunningGameTest::SetUp();
            return;
        }
        RunningGameTest::SetUp();
        ASSERT_TRUE(Engine::Application::SetPersistentDataPath(std::getenv(kFolderVariable)));
        if (std::string(m_KillAt) == kKillAtConfirmation)
            PurchaseStore::Install(std::make_unique<KilledAtConfirmationStore>());
        ASSERT_TRUE(StartGame());
        ASSERT_TRUE(FinishConversation());
    }

    // In the started program: buys and dies (the store's state and the save file stay as they were).
    void BuyAndDie()
    {
        Buy(Item("Handful of Gems"));
        if (std::string(m_KillAt) == kKillAtDelivery)
        {
            ASSERT_TRUE(TapDriver::WaitUntil(
                [] { return Shop().ActivePurchaseResult() && Shop().ActivePurchaseResult()->StoreDelivery; },
                600));
            std::raise(SIGKILL);
        }
        TapDriver::Wait(600);
        FAIL() << "still alive";
    }

    // Starts this test in a program of its own on `_folder`; its exit status.
    int RunAndKill(const std::filesystem::path& _folder)
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string filter =
            fmt::format("--gtest_filter={0}.{1}", test->test_suite_name(), test->name());
        ::setenv(kKillAtVariable, GetParam().KillAt, 1);
        ::setenv(kFolderVariable, _folder.c_str(), 1);
        ChildProcess program;
        const bool started = program.Start(std::filesystem::read_symlink("/proc/self/exe"), {filter},
                                           {m_Folder / "program.out", m_Folder / "program.err"});
        ::unsetenv(kKillAtVariable);
        ::unsetenv(kFolderVariable);
        if (!started)
            return ChildProcess::kStillRunning;
        const pid_t pid = program.Pid();
        const int status = program.Wait(240s);
        // The program's own folder, which it had no time to remove.
        std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                    fmt::format("managers-{0}", pid));
        return status;
    }

    const char* m_KillAt = nullptr;
};

TEST_P(ShopKillTest, TheNextStartPaysAKilledPurchaseExactlyOnce)
{
    if (m_KillAt != nullptr)
        return BuyAndDie();

    const std::filesystem::path folder = m_Folder / "player";
    std::filesystem::create_directories(folder);
    ASSERT_EQ(RunAndKill(folder), 128 + SIGKILL) << ReadFile(m_Folder / "program.err");
    const Db::BigInteger shipped = DB_CurrencyBalance::E_Gem()->Amount();

    ASSERT_TRUE(Engine::Application::SetPersistentDataPath(folder.string()));
    ASSERT_TRUE(StartGame());
    TapDriver::Wait(60);
    EXPECT_EQ(Balance("Gem").Amount(), shipped + Db::BigInteger(80));
    EXPECT_EQ(RecordCount("Handful of Gems"), 1);
    EXPECT_EQ(Store().PendingCount(), 0u) << "finished with the store";
    EXPECT_TRUE(DB_PlayerProgress::E_Default()->PaidStoreTransactions().empty());
    EXPECT_EQ(Analytics("store", "purchase_delivered", "hotel.gems_80"), 1) << "delivered again once";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShopKillTest,
    ::testing::Values(KillCase{.Name = "BetweenDeliveryAndPayout", .KillAt = kKillAtDelivery},
                      KillCase{.Name = "BetweenSaveAndConfirmation", .KillAt = kKillAtConfirmation}),
    TestSupport::CaseName());

} // namespace
