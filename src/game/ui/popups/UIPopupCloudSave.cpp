#include "game/ui/popups/UIPopupCloudSave.h"

#include "game/managers/CloudSaveManager.h"

#include <DB_Chapter.h>
#include <DB_PlayerProgress.h>
#include <DB_Stage.h>
#include <db/TypedRows.h>
#include <engine/GameObject.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

#include <memory>

namespace QF::Game::UI::Popups::CloudSave
{
namespace
{

using Managers::CloudSaveManager;

struct Side
{
    Engine::UI::Text* Chapter;
    Engine::UI::Text* Stage;
    Engine::UI::Image* Picture;
};

// Row names as they stand in the database; "?" and no picture for a row that is not there.
void Fill(const Side& _side, const std::shared_ptr<DB_Chapter>& _chapter,
          const std::shared_ptr<DB_Stage>& _stage)
{
    if (_side.Chapter != nullptr)
        _side.Chapter->SetText(_chapter != nullptr ? _chapter->Name() : UIPopupCloudSave::kUnknownName);
    if (_side.Stage != nullptr)
        _side.Stage->SetText(_stage != nullptr ? _stage->Name() : UIPopupCloudSave::kUnknownName);
    if (_side.Picture != nullptr)
    {
        if (_stage != nullptr)
            _side.Picture->SetSprite(_stage->DefaultIcon().Path);
        _side.Picture->gameObject().SetActive(_stage != nullptr);
    }
}

// The chapter at that position, or none outside the table (the lookup by index would fail).
std::shared_ptr<DB_Chapter> ChapterAt(int _index)
{
    return _index >= 0 && _index < DB_Chapter::CountEntities() ? DB_Chapter::GetEntity(_index) : nullptr;
}

std::shared_ptr<DB_Stage> StageAt(const std::shared_ptr<DB_Chapter>& _chapter, int _index)
{
    if (_chapter == nullptr || _index < 0)
        return nullptr;
    const auto stages = _chapter->FillStage();
    return _index < static_cast<int>(stages.size()) ? stages[static_cast<std::size_t>(_index)] : nullptr;
}

} // namespace

void UIPopupCloudSave::Show(const Action& _actionStart, const Action& _actionComplete, bool _animated)
{
    UIPopup::Show(_actionStart, _actionComplete, _animated);
    Initialize();
    // A new question: the cloud copy may be taken again, unless a restore is already on its way (a restore
    // that could not read the copy left the button off).
    if (auto* button = btnCloud.Get())
    {
        const CloudSaveManager* cloud = CloudSaveManager::Instance();
        button->SetInteractable(cloud == nullptr || !cloud->IsRestoring());
    }
}

void UIPopupCloudSave::Initialize()
{
    const auto progress = DB_PlayerProgress::E_Default();
    Fill({txtLocalChapter.Get(), txtLocalStage.Get(), imgLocalStage.Get()},
         Db::RowAs<DB_Chapter>(progress->CurrentChapter().ToRow()),
         Db::RowAs<DB_Stage>(progress->CurrentStage().ToRow()));

    const CloudSaveManager* cloud = CloudSaveManager::Instance();
    const auto chapter = cloud != nullptr ? ChapterAt(cloud->ChapterIndex()) : nullptr;
    Fill({txtCloudChapter.Get(), txtCloudStage.Get(), imgCloudStage.Get()}, chapter,
         StageAt(chapter, cloud != nullptr ? cloud->StageIndex() : -1));
}

void UIPopupCloudSave::OnClickBtnLocal()
{
    if (CloudSaveManager* cloud = CloudSaveManager::Instance())
        cloud->RepoToCloud(CloudSaveManager::kSourcePopupBtnLocal);
    Hide({}, {}, false);
}

void UIPopupCloudSave::OnClickBtnCloud()
{
    if (auto* button = btnCloud.Get())
        button->SetInteractable(false);
    // The restore belongs to the manager: the interface scene that holds this popup is reloaded meanwhile.
    if (CloudSaveManager* cloud = CloudSaveManager::Instance())
        cloud->StartRoutine(cloud->DOCloudToRepo());
}

void UIPopupCloudSave::OnEnabled()
{
    UIPopup::OnEnabled();
    if (auto* button = btnLocal.Get())
        m_Connections += button->OnClickedEvent.Connect([this] { OnClickBtnLocal(); });
    if (auto* button = btnCloud.Get())
        m_Connections += button->OnClickedEvent.Connect([this] { OnClickBtnCloud(); });
}

} // namespace QF::Game::UI::Popups::CloudSave
