#include "game/ui/screens/UIScreenSplash.h"

#include "core/managers/GameManager.h"

namespace QF::Game::UI::Screens
{

void UIScreenSplash::OnFrame()
{
    using Core::Managers::GameManager;
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || game->GameState != GameManager::eGameState::Initializing)
        return;
    m_TxtInfo = std::string(GameManager::SplashText(game->InitState));
}

} // namespace QF::Game::UI::Screens
