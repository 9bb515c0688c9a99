/*
 * Prepares the game's data and ties scene names to the functions that build them. PrepareGameData
 * has to run before RegisterGameScenes, which walks the Chapter rows. Registering builds nothing:
 * the scene manager keeps a function per name for later. KeepTutorialOff stands apart and works
 * through a frame hook.
 */
#include "game/scenes/GameScenes.h"

#include "core/data/CoreDataAssets.h"
#include "core/managers/GameManager.h"
#include "game/GameCalculators.h"
#include "game/GameTemplates.h"
#include "game/kit/GameLayers.h"
#include "game/scenes/ChapterScene.h"
#include "game/scenes/InterfaceScene.h"
#include "game/scenes/StartScene.h"

#include <db/Calculator.h>
#include <db/GameDatabase.h>
#include <engine/FrameLoop.h>
#include <engine/Scene.h>

#include <DB_Chapter.h>
#include <DB_GameSettings.h>
#include <GeneratedTables.h>

#include <string>

namespace QF::Game::Scenes
{

void PrepareGameData()
{
    // A static's initialiser runs once per process, so calling again registers nothing twice.
    static const bool registered = []
    {
        GeneratedTables::RegisterRowFactories();
        RegisterGameCalculators(Db::CalculatorRegistry::Global());
        RegisterGameTemplates();
        return true;
    }();
    (void)registered;
    Core::Data::RegisterCoreDataAssets();
    Db::GameDatabase::Instance();
}

void KeepTutorialOff()
{
    Engine::FrameLoop::AddHook(Engine::eFramePhase::Input,
                               []
                               {
                                   // Asked first, so the hook never touches the rows before a
                                   // database exists.
                                   if (!Db::GameDatabase::HasInstance())
                                       return;
                                   const auto settings = DB_GameSettings::E_Default();
                                   if (settings != nullptr && settings->IsTutorialEnabled())
                                       settings->SetIsTutorialEnabled(false);
                               });
}

void RegisterGameScenes()
{
    Kit::GameLayers::Register();
    Engine::SceneManager::RegisterScene(std::string(kStartSceneName), BuildStartScene);
    Engine::SceneManager::RegisterScene(std::string(Core::Managers::GameManager::SCENE_UI),
                                        BuildInterfaceScene);
    DB_Chapter::ForEachEntity(
        [](DB_Chapter& _chapter)
        {
            // The id is captured rather than the row, because a database reload may replace the
            // rows before the scene is built.
            const Db::DatabaseId chapterId = _chapter.Id();
            Engine::SceneManager::RegisterScene(_chapter.SceneName(), [chapterId](Engine::Scene& _scene)
                                                { BuildChapterScene(_scene, chapterId); });
        });
}

} // namespace QF::Game::Scenes
