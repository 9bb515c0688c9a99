#include "game/scenes/ChapterScene.h"

#include "game/chapter/ChapterController.h"
#include "game/scenes/ChapterView.h"
#include "game/stages/StageController.h"
#include "game/standins/StandInWorld.h"

#include <engine/GameObject.h>
#include <engine/Scene.h>

#include <DB_Chapter.h>
#include <DB_Stage.h>
#include <MB_Stage.h>

namespace QF::Game::Scenes
{

void BuildChapterScene(Engine::Scene& /*_scene*/, const Db::DatabaseId& _chapterId)
{
    const auto chapter = DB_Chapter::GetEntity(_chapterId);
    if (chapter == nullptr)
        return;
    Engine::GameObject& root = *Engine::GameObject::Create("ChapterController");
    auto* controller = root.AddComponent<Components::Chapter::ChapterController>();
    const auto stages = chapter->FillStage();
    for (const auto& stage : stages)
    {
        Engine::GameObject* stageObject = Engine::GameObject::Create(stage->name(), &root);
        auto* stageData = stageObject->AddComponent<MB_Stage>();
        stageData->BindTo(*stage);
        auto* stageController = stageObject->AddComponent<Components::Stages::Upgrade::StageController>();
        stageController->StageData = stageData;
        controller->m_ListStageController.emplace_back(stageController);
    }
    BuildChapterView(StandIns::StandInWorld::Place(stages), static_cast<int>(stages.size()));
}

} // namespace QF::Game::Scenes
