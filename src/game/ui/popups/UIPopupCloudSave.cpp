#include "game/ui/popups/UIPopupCloudSave.h"

#include "game/managers/CloudSaveManager.h"

namespace QF::Game::UI::Popups::CloudSave
{

void UIPopupCloudSave::Show(const std::function<void()>& _onStart, const std::function<void()>& _onComplete,
                            bool /*_animated*/)
{
    if (_onStart)
        _onStart();
    m_VisibilityState = eVisibility::Shown;
    ++m_ShowCount;
    if (_onComplete)
        _onComplete();
    if (ScriptedChoice == eChoice::Local)
        OnClickBtnLocal();
    else if (ScriptedChoice == eChoice::Cloud)
        OnClickBtnCloud();
}

void UIPopupCloudSave::Hide(bool /*_animated*/)
{
    m_VisibilityState = eVisibility::Hidden;
}

void UIPopupCloudSave::OnClickBtnLocal()
{
    if (auto* manager = Game::Managers::CloudSaveManager::Instance())
        manager->RepoToCloud(Game::Managers::CloudSaveManager::kSourcePopupBtnLocal);
    Hide(false);
}

void UIPopupCloudSave::OnClickBtnCloud()
{
    // The restore belongs to the manager: the interface scene that holds this popup is reloaded meanwhile.
    if (auto* manager = Game::Managers::CloudSaveManager::Instance())
        manager->StartRoutine(manager->DOCloudToRepo());
}

} // namespace QF::Game::UI::Popups::CloudSave
