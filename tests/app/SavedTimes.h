/*
 * Loads the save of a given data folder into the process-wide game database, copies three time
 * stamps out of it and clears the database again, so that a test can check what a finished program
 * saved.
 */
#pragma once

#include "core/data/CoreDataAssets.h"
#include "core/data/PlayerDataSo.h"
#include "game/scenes/GameScenes.h"

#include <DB_PlayerProgress.h>
#include <db/GameDatabase.h>
#include <engine/Application.h>
#include <engine/DataAsset.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The login and save stamps of the save file in a data folder, read as a launch reads them.
struct SavedTimes
{
    Db::DateTime FirstLogin;
    Db::DateTime LastLogout;
    Db::DateTime LastSave;

    static SavedTimes Read(const std::filesystem::path& _folder)
    {
        Engine::Application::SetPersistentDataPath(_folder.string());
        Db::GameDatabase::SetAssetPath(HOTEL_DATA_DIR "/GameDatabase.json"); // from any working folder
        QF::Game::Scenes::PrepareGameData();
        Engine::DataAssets::LoadAll(std::string(QF::Core::Data::kDataFolder));
        // An EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_EQ(QF::Core::Data::PlayerDataSo::Instance()->LoadFile(), QF::Core::Data::eLoadResult::Loaded);
        const auto progress = DB_PlayerProgress::E_Default();
        // Copied out while the database is still loaded; the unload and reset come after.
        const SavedTimes times{progress->FirstLoginTime(), progress->LastLogoutTime(),
                               progress->LastSaveTime()};
        Engine::DataAssets::UnloadAll();
        Db::GameDatabase::ResetInstance();
        return times;
    }
};
