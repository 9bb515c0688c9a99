#pragma once

#include "core/ui/Popup/UIPopup.h"

#include <engine/Object.h>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI

namespace QF::Game::UI::Popups::CloudSave
{

// The choice between the progress on the device and the cloud copy when the two differ: each side shows its
// chapter and stage (names and the stage's picture); keeping the local progress overwrites the cloud record,
// taking the cloud copy replaces the local state and reloads the game. A side whose chapter or stage the
// database lacks (a record of a newer build) shows "?" and no picture; both choices still work.
class UIPopupCloudSave : public ::QF::UI::Core::Components::Popup::UIPopup<UIPopupCloudSave>
{
public:
    static constexpr const char* kUnknownName = "?";

    // Scene settings.
    Engine::Handle<::QF::UI::Core::Components::Button::UIButton> btnLocal;
    Engine::Handle<Engine::UI::Text> txtLocalChapter;
    Engine::Handle<Engine::UI::Text> txtLocalStage;
    Engine::Handle<Engine::UI::Image> imgLocalStage;
    Engine::Handle<::QF::UI::Core::Components::Button::UIButton> btnCloud;
    Engine::Handle<Engine::UI::Text> txtCloudChapter;
    Engine::Handle<Engine::UI::Text> txtCloudStage;
    Engine::Handle<Engine::UI::Image> imgCloudStage;

    using UIPopup::Show;
    // The base's show, then both sides filled afresh.
    void Show(const Action& _actionStart, const Action& _actionComplete, bool _animated) override;
    // Fills the local side from the progress row, the cloud side from the cloud record last read.
    void Initialize() override;

    // Uploads the local state over the cloud record and hides the popup at once.
    void OnClickBtnLocal();
    // Starts the restore of the cloud copy on the cloud save manager (the reload that follows hides the
    // popup); the button turns off at the first press.
    void OnClickBtnCloud();

protected:
    void OnEnabled() override;
};

} // namespace QF::Game::UI::Popups::CloudSave
