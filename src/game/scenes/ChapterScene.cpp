#include "game/scenes/ChapterScene.h"

#include "game/chapter/ChapterController.h"
#include "game/stages/StageController.h"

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
    for (const auto& stage : chapter->FillStage())
    {
        Engine::GameObject* stageObject = Engine::GameObject::Create(stage->name(), &root);
        auto* stageData = stageObject->AddComponent<MB_Stage>();
        stageData->BindTo(*stage);
        auto* stageController = stageObject->AddComponent<Components::Stages::Upgrade::StageController>();
        stageController->StageData = stageData;
        controller->m_ListStageController.emplace_back(stageController);
    }
}

} // namespace QF::Game::Scenes
