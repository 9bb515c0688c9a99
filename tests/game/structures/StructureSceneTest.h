#pragma once

#include "game/scenes/ChapterSceneTest.h"
#include "support/PublishingGameManager.h"

#include "core/managers/AdManager.h"
#include "core/managers/GameManager.h"
#include "core/utilities/LocalNow.h"
#include "game/structures/Structure.h"
#include "game/structures/StructureManager.h"
#include "game/structures/UIStructureWindow.h"

#include <DB_ActiveStructureBoost.h>
#include <DB_AdSettings.h>
#include <DB_CentralAirport.h>
#include <DB_PlaneType.h>
#include <DB_PlayerProgress.h>
#include <DB_Structure.h>
#include <db/DateTime.h>
#include <engine/GameObject.h>

#include <string>
#include <vector>

// The first chapter's scene as the game builds it, its stages started, with "SceneUI", the managers a floor
// talks to, a game manager in game state Game, the structure manager and the ad manager (ads on, none loaded:
// a rewarded ad is not earned until a test turns the ads off, when it is granted at once).
class StructureSceneTest : public ChapterSceneTest
{
protected:
    using Structure = QF::Game::Components::Stations::Production::Structure;
    using StructureManager = QF::Game::Components::Structures::StructureManager;
    using UIStructureWindow = QF::Game::Components::Stations::Production::UI::UIStructureWindow;
    using GameManager = QF::Core::Managers::GameManager;

    static constexpr int kFramesPerSecond = 60;

    void SetUp() override
    {
        ChapterSceneTest::SetUp();
        DB_AdSettings::E_Default()->SetAdsEnabled(true);
        Build("StructureManagers",
              []
              {
                  Engine::GameObject::Create("Game")->AddComponent<PublishingGameManager>();
                  Engine::GameObject::Create("Structures")->AddComponent<StructureManager>();
                  Engine::GameObject::Create("Ads")->AddComponent<QF::Core::Managers::AdManager>();
              });
        GameManager::Instance()->GameState = GameManager::eGameState::Game;
        LoadChapter();
        Start();
        RunFrame();
    }

    // A rewarded ad now: granted at once (ads off), or never (ads on, none loaded).
    static void AdsEarn(bool _earned) { DB_AdSettings::E_Default()->SetAdsEnabled(!_earned); }

    static void RunFrames(int _count)
    {
        for (int i = 0; i < _count; ++i)
            RunFrame();
    }
    static void RunSeconds(double _seconds)
    {
        RunFrames(static_cast<int>(_seconds * kFramesPerSecond + 0.5));
    }

    static StructureManager& Manager() { return *StructureManager::Instance(); }
    // The structure bound to the row of that name.
    static Structure& StructureNamed(const std::string& _name)
    {
        for (const auto& stage : Chapter().m_ListStageController)
            for (const auto& structure : stage->structures)
                if (structure && structure->name() == _name)
                    return *structure;
        throw std::out_of_range(_name);
    }
    static DB_Structure& RowOf(const Structure& _structure) { return *_structure.BoundRow(); }
    // Unlocked, its body shown, as its chest leaves it.
    static void Unlock(Structure& _structure)
    {
        _structure.SetIsLocked(false);
        _structure.OnUnlock();
    }
    static std::vector<DB_ActiveStructureBoost::Ptr> Cooldowns()
    {
        const auto records = DB_PlayerProgress::E_Default()->ActiveStructureBoost();
        return records ? *records : std::vector<DB_ActiveStructureBoost::Ptr>{};
    }
    static Db::DateTime Now() { return QF::Core::Utilities::LocalNow(); }
    // Saves written so far (the coalesced save of the frame is written at its end).
    static std::uint64_t WritesAfterFrame()
    {
        RunFrame();
        return Data().WriteCount();
    }
};
