#pragma once

#include "core/ui/Button/UIButton.h"
#include "core/ui/Popup/UIPopup.h"

#include <engine/Object.h>

#include <string_view>

class DB_Structure;

namespace Engine
{
class FeedbackPlayer;
}
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI

namespace QF::Game::Components::Stations::Production
{
class Structure;
}

namespace QF::Game::UI::Gameplay
{

class UIStructureUpgrade;

// One option of the structure choice: the normal or the upgraded structure, its icon and what its skill
// gives. A press selects it.
class UIStructureUpgradeButton : public ::QF::UI::Core::Components::Button::UIButton
{
public:
    static constexpr const char* kCollectAllTipFormat = "Collect all tips, available every {0}s";
    static constexpr const char* kTimedFormat = "Permanently {0} {1}s";

    // Scene data.
    Engine::Handle<Engine::UI::Image> m_StructureIcon;
    Engine::Handle<Engine::UI::Text> m_StructureInfoText;
    Engine::Handle<Engine::FeedbackPlayer> m_ActiveFB;
    Engine::Handle<Engine::FeedbackPlayer> m_DeActiveFB;
    // Run time.
    Engine::Handle<UIStructureUpgrade> m_UIStructureUpgrade;
    bool _isUpgrade = false;

    // The icon and the text of the option: the duration doubled and the cooldown halved for the upgrade.
    void Initialize(const DB_Structure& _structure, UIStructureUpgrade& _UIStructureUpgrade, bool _upgrade);
    // Selects the option (nothing is written until the player takes it).
    void OnClick();

protected:
    void OnEnabled() override;
};

// The choice an AddStructure card offers for the structure it unlocks: the normal one for free or the
// upgraded one (longer skill or shorter cooldown) for a rewarded ad. It opens with the upgraded option
// selected and cannot be closed; taking an option writes HasUpgrade, opens the structure's chest and builds
// the chosen model. An ad that is not earned changes nothing.
class UIStructureUpgrade : public ::QF::UI::Core::Components::Popup::UIPopup<UIStructureUpgrade>
{
public:
    static constexpr std::string_view kUpgradePlacement = "Structure_GetUpgrade";

    // Scene data.
    Engine::Handle<UIStructureUpgradeButton> m_UIStructureUpgradeButton_Normal;
    Engine::Handle<UIStructureUpgradeButton> m_UIStructureUpgradeButton_Upgraded;
    Engine::Handle<::QF::UI::Core::Components::Button::UIButton> m_ApplyBtn;
    Engine::Handle<::QF::UI::Core::Components::Button::UIButton> m_GetBtn;
    // Run time: the structure on offer.
    Engine::Handle<Components::Stations::Production::Structure> Structure;

    // The entry of an AddStructure card: the choice for `_structure`, shown animated (its chest is placed by
    // the card).
    static void ShowFor(Components::Stations::Production::Structure& _structure);

    using UIPopup::Show;
    void Show(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks) override;
    void Initialize() override {}
    void CreateUI();
    // The clicked option's selected look and its button (take for free, or watch an ad).
    void Resize(UIStructureUpgradeButton* _clickedBtn);
    void SelectType(bool _hasUpgrade);
    // The free normal structure.
    void Apply();
    // The upgraded structure, for an earned rewarded ad.
    void Get();

protected:
    void OnCreated() override;

private:
    // Opens the chest (when it still stands), hides the popup at once, hands the view back and builds the
    // chosen model.
    void Take();
};

} // namespace QF::Game::UI::Gameplay
