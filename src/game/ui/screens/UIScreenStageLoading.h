#pragma once

#include "core/ui/Screen/UIScreen.h"

#include <engine/Object.h>

namespace Engine::UI
{
class Image;
}

namespace QF::Game::UI::Screens::StageLoading
{

// The screen over a chapter change: the picture of the chapter being left while one chapter scene unloads
// and the next one loads.
class UIScreenStageLoading : public ::QF::UI::Core::Components::Screen::UIScreen<UIScreenStageLoading>
{
public:
    // Scene settings.
    Engine::Handle<Engine::UI::Image> imgChapterIcon;

    using UIScreen::Show;
    // Shows (with the chapter's picture, then the idle animation) only while the progress row has a current
    // stage; otherwise neither shows nor runs an action.
    void Show(const Action& _actionStart, const Action& _actionComplete, bool _animated) override;
};

} // namespace QF::Game::UI::Screens::StageLoading
