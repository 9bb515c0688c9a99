#pragma once

#include "game/ui/UIWindowStandIn.h"

#include <string>
#include <string_view>

namespace QF::Game::UI::Screens
{

// Stand-in until the boot screens are built.
// No window; while the game is initialising, its text follows the start-up step.
class UIScreenSplash : public ::QF::Game::UI::UIWindowStandIn<UIScreenSplash>
{
public:
    static constexpr std::string_view kTypeName = "QF::Game::UI::Screens::UIScreenSplash";

    const std::string& TxtInfo() const { return m_TxtInfo; }

protected:
    void OnFrame() override;

private:
    std::string m_TxtInfo;
};

} // namespace QF::Game::UI::Screens
