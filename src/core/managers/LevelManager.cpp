#include "core/managers/LevelManager.h"

namespace QF::Core::Managers
{

Engine::Task<void> LevelManager::DOInitialization() { co_await Engine::Scheduler::NextFrame(); }

Game::Stages::StageController* LevelManager::CurrentStage() const { return nullptr; }

void LevelManager::UnlockNextStage() {}

void LevelManager::UnlockNextChapter() {}

bool LevelManager::IsNextStageCanUnlock() const { return false; }

bool LevelManager::IsNextChapterCanUnlock() const { return false; }

std::int32_t LevelManager::CurrentStageLevelValue() const { return 0; }

std::int32_t LevelManager::MaxStageLevelValue() const { return 0; }

Game::Stages::ChapterController* LevelManager::CurrentChapterController() const { return nullptr; }

} // namespace QF::Core::Managers
