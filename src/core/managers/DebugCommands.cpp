/*
 * Binds the text commands of the debug console to handlers that change the wallet, the stored
 * stage position and the cloud save of the running game. A handler receives the parsed arguments
 * and returns its reply as a string. Mistyped wallet and stage arguments come back as a refusal
 * text, while a missing wallet balance or cloud save manager is thrown as std::runtime_error. The
 * two stage commands write the indexes to the progress row before they start the level manager's
 * initialisation, and they reply without waiting for it to end.
 */
#include "core/managers/DebugCommands.h"

#include "core/data/PlayerDataSo.h"
#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/LevelManager.h"
#include "core/managers/SettingsManager.h"
#include "core/managers/WalletManager.h"
#include "core/utilities/BigIntegerExtensions.h"
#include "core/utilities/Logger.h"
#include "game/managers/CloudSaveManager.h"

#include <DB_Chapter.h>
#include <DB_Currency.h>
#include <DB_PlayerProgress.h>
#include <DB_Stage.h>

#include <db/Base64.h>
#include <db/GameDatabase.h>
#include <platform/cloud/CloudKeyValueStore.h>
#include <platform/console/DebugConsole.h>

#include <fmt/format.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>

namespace QF::Core::Managers
{

using Game::Managers::CloudSaveManager;
namespace
{

using Data::Local::Wallet::CurrencyBalance;
using Platform::ConsoleArguments;
using Platform::eArgumentType;

constexpr std::string_view kLogKey = "Debug Console";

// The refusals are views of string literals, which live as long as the program, so
// ReadWalletArguments can hand them out without a copy.
constexpr std::string_view kInvalidArguments = "Invalid arguments";
constexpr std::string_view kCurrencyNotFound = "Currency Type not found.";
constexpr std::string_view kInvalidChapterIndex = "Invalid chapter index";
constexpr std::string_view kInvalidStageIndex = "Invalid stage index";

constexpr float kParticleDuration = 1.0f;

// The amount is declared as text too, so that ReadWalletArguments parses it and answers a
// malformed number with its own refusal.
const std::vector<eArgumentType> kWalletArguments{eArgumentType::Text, eArgumentType::Text,
                                                  eArgumentType::Text};

// What a balance command acts on once its arguments passed the checks.
struct WalletRequest
{
    // Not owned. ReadWalletArguments returns no request with a null here, so the commands use it
    // unchecked.
    CurrencyBalance* Balance = nullptr;
    // The number as typed, kept for the reply; the wallet is changed by Value.
    std::int32_t Amount = 0;
    Db::BigInteger Value;
};

// The request, or the refusal to reply.
std::variant<WalletRequest, std::string_view> ReadWalletArguments(const ConsoleArguments& _arguments)
{
    const std::string& currency = _arguments.Text(0);
    // A whole number above 0 that fits in 32 bits.
    const auto amount = Platform::ConsoleCommandTable::ParseInt32(_arguments.Text(1));
    // The optional is tested before it is read, so this order must stay. An empty name, text that
    // does not parse, 0 and -5 all end here.
    if (currency.empty() || !amount || *amount <= 0)
        return kInvalidArguments;
    // A name unknown to the database is a typing mistake and gets a refusal. A known currency
    // without a balance in the wallet is a set-up problem and throws below.
    if (DB_Currency::GetEntity(std::string_view(currency)) == nullptr)
        return kCurrencyNotFound;
    WalletManager* wallet = WalletManager::Instance();
    CurrencyBalance* balance = wallet != nullptr ? wallet->GetCurrencyBalance(currency) : nullptr;
    if (balance == nullptr)
        throw std::runtime_error(fmt::format("no {0} balance in the wallet", currency));
    return WalletRequest{balance, *amount,
                         Utilities::BigIntegerExtensions::GetValue(*amount, _arguments.Text(2))};
}

// With the texts "Gem", "5" and "K", the wallet receives what GetValue makes of 5 and "K", and the
// reply reads "5K Gem added to balance".
std::string AddBalance(const ConsoleArguments& _arguments)
{
    auto request = ReadWalletArguments(_arguments);
    if (const auto* refusal = std::get_if<std::string_view>(&request))
        return std::string(*refusal);
    auto& [balance, amount, value] = std::get<WalletRequest>(request);
    balance->AddBalance(value, kDebugCommandSource, nullptr, kParticleDuration, false);
    return fmt::format("{0}{1} {2} added to balance", amount, _arguments.Text(2), _arguments.Text(0));
}

// Goes through the same checks as AddBalance, so a negative amount cannot turn a spend into a
// gain.
std::string SpendBalance(const ConsoleArguments& _arguments)
{
    auto request = ReadWalletArguments(_arguments);
    if (const auto* refusal = std::get_if<std::string_view>(&request))
        return std::string(*refusal);
    auto& [balance, amount, value] = std::get<WalletRequest>(request);
    balance->SpendBalance(value, kDebugCommandSource);
    return fmt::format("{0} {1} spent from balance", amount, _arguments.Text(0));
}

// The chapter load, run by the settings manager.
void StartChapterLoad()
{
    SettingsManager* settings = SettingsManager::Instance();
    LevelManager* levels = LevelManager::Instance();
    if (settings == nullptr || levels == nullptr)
    {
        Utilities::Logger::LogError(kLogKey, "No settings or level manager to load the chapter");
        return;
    }
    // The routine is owned by the settings manager and not awaited here, so the command can reply
    // at once.
    settings->StartRoutine(levels->DOInitialization());
}

std::string ReloadStage(const ConsoleArguments&)
{
    // The position is copied out as plain numbers before the reload resets the row. These two
    // indexes are all of the progress that the command carries over.
    const auto before = DB_PlayerProgress::E_Default();
    const std::int32_t chapter = before->CurrentChapterIndex();
    const std::int32_t stage = before->CurrentStageIndex();
    Data::PlayerDataSo::Instance()->DeleteSave();
    // The shipped data: every player column returns to its first value.
    Db::GameDatabase::Instance().Reload();
    // The row is fetched again, so the indexes are written to the data as it stands after the
    // reload. This must come before the chapter load starts.
    const auto after = DB_PlayerProgress::E_Default();
    after->SetCurrentChapterIndex(chapter);
    after->SetCurrentStageIndex(stage);
    StartChapterLoad();
    return "Stage Reloaded";
}

std::string GoToStage(const ConsoleArguments& _arguments)
{
    const std::int32_t chapter = _arguments.Int(0);
    const std::int32_t stage = _arguments.Int(1);
    // Both checks on the chapter must pass before GetEntity is called with chapter - 1. A chapter
    // that is too high is reported first, even if the stage is also out of range.
    if (chapter > DB_Chapter::CountEntities())
        return std::string(kInvalidChapterIndex);
    if (chapter <= 0 || stage <= 0)
        return std::string(kInvalidArguments);
    const auto stages = DB_Chapter::GetEntity(chapter - 1)->Stage();
    // A chapter without a stage list counts as having 0 stages, so any stage number is refused.
    const std::size_t stageCount = stages ? stages->size() : 0;
    // The cast cannot wrap, because a stage of 0 or less was refused above.
    if (static_cast<std::size_t>(stage) > stageCount)
        return std::string(kInvalidStageIndex);
    const auto progress = DB_PlayerProgress::E_Default();
    // The console counts from 1 and the progress row from 0: "2 3" stores chapter index 1 and
    // stage index 2, and needs at least 3 stages in that chapter.
    progress->SetCurrentChapterIndex(chapter - 1);
    progress->SetCurrentStageIndex(stage - 1);
    StartChapterLoad();
    return fmt::format("{0}/{1} Stage Loaded", chapter, stage);
}

Platform::CloudKeyValueStore& Cloud()
{
    return *Platform::CloudKeyValueStore::Instance();
}

// The cloud copy of the save as Base64; empty when there is none.
std::string CloudSaveText()
{
    const auto bytes = Cloud().GetBytes(CloudSaveManager::CLOUD_SAVE_KEY);
    // The raw bytes are encoded because a console reply is text.
    return bytes ? Db::Base64Encode(*bytes) : std::string();
}

CloudSaveManager& CloudManager()
{
    CloudSaveManager* manager = CloudSaveManager::Instance();
    if (manager == nullptr)
        throw std::runtime_error("no cloud save manager");
    return *manager;
}

std::string LocalSyncTime()
{
    const Db::DateTime time = DB_PlayerProgress::E_Default()->LastCloudSyncTime();
    // Numbers are padded with zeros to a fixed width, so month 3 prints as "03".
    return fmt::format("{0:04}-{1:02}-{2:02} {3:02}:{4:02}:{5:02}", time.Year(), time.Month(), time.Day(),
                       time.Hour(), time.Minute(), time.Second());
}

} // namespace

void RegisterDebugCommands(Platform::DebugConsole& _console)
{
    _console.Bind("add-balance", "Add Balance To Wallet [Currency Type] [Value]", kWalletArguments,
                  AddBalance);
    _console.Bind("spend-balance", "Spent Balance From Wallet [Currency Type] [Value]", kWalletArguments,
                  SpendBalance);
    // Accepts whatever is typed after the name; ReloadStage ignores it.
    _console.BindAnyArguments("reload-stage", "Stage Level", ReloadStage);
    _console.Bind("go-to-stage", "Go to stage [Chapter] [Stage]",
                  {eArgumentType::Int32, eArgumentType::Int32}, GoToStage);
    _console.Bind(
        "cloud-synctime", "Cloud Last Save Time", {},
        [](const ConsoleArguments&) {
            // A cloud without a stored sync time gives an empty reply.
            return Cloud().GetText(CloudSaveManager::CLOUD_SAVE_CLOUD_SYNC_TIME_KEY).value_or(std::string());
        });
    _console.Bind("local-synctime", "Local Last Save Time", {},
                  [](const ConsoleArguments&) { return LocalSyncTime(); });
    _console.Bind("get-cloud-save", "Cloud Save", {},
                  [](const ConsoleArguments&) { return CloudSaveText(); });
    _console.Bind("cloud-service-sync", "Cloud Service Sync", {},
                  [](const ConsoleArguments&)
                  {
                      Cloud().Synchronize();
                      return std::string("Cloud Service Sync");
                  });
    _console.Bind("repo-to-cloud", "Repo to Cloud", {},
                  [](const ConsoleArguments&)
                  {
                      CloudManager().RepoToCloud(CloudSaveManager::kSourceDebugger);
                      // The text is read back after the upload call, so the reply shows what the
                      // cloud store holds and not the local data.
                      return CloudSaveText();
                  });
    _console.Bind("cloud-to-repo", "Cloud To Repo", {},
                  [](const ConsoleArguments&)
                  {
                      CloudSaveManager& manager = CloudManager();
                      // The restore runs as a routine of the cloud save manager. The reply is the
                      // cloud copy, not the local data that the restore writes.
                      manager.StartRoutine(manager.DOCloudToRepo());
                      return CloudSaveText();
                  });
    // The same help text as cloud-to-repo.
    _console.Bind("remove-cloud-save", "Cloud To Repo", {},
                  [](const ConsoleArguments&)
                  {
                      CloudManager().RemoveKeys();
                      return std::string("Cloud Save Removed");
                  });
}

} // namespace QF::Core::Managers
