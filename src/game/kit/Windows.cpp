/*
 * Builds the shared object trees that popups and screens stand on and returns them as structs of
 * nodes and component pointers. BuildPopupFrame and BuildScreenFrame both begin with a root and a
 * "Container" child and end in AddWindowPlayer, which puts the show motion on the root and the
 * faded canvas group on the container. MakePopup and MakeScreen in the header then add the
 * window's own component to that root and copy the pointers into its fields, so the frame has to
 * be complete first.
 */
#include "game/kit/Windows.h"

#include "game/kit/Style.h"
#include "game/kit/Widgets.h"

#include "core/ui/Button/UIButton.h"
#include "core/ui/Screen/UISafeArea.h"

#include <engine/fx/CanvasGroupAlphaStep.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/fx/LocalScaleStep.h>
#include <engine/fx/Tween.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/Image.h>
#include <engine/world/UIElementFingerDown.h>

namespace QF::Game::Kit
{
Engine::FeedbackPlayer& AddWindowPlayer(Node _root, Node _container, Node* _panel)
{
    // The container is off while the window is hidden, so only the faded group goes there; the
    // player sits on the root above it.
    auto& group = _container.Add<Engine::UI::CanvasGroup>();
    auto& player = _root.Add<Engine::FeedbackPlayer>();
    auto& fade = player.AddFeedback<Engine::CanvasGroupAlphaStep>();
    fade.Target = &group;
    fade.From = 0.0f;
    fade.To = 1.0f;
    fade.Curve = Engine::Tween::FromEase(Engine::eEase::OutQuad);
    fade.SetFeedbackDuration(Style::kWindowShowSeconds);
    if (_panel != nullptr)
    {
        auto& scale = player.AddFeedback<Engine::LocalScaleStep>();
        // The target is the panel's object, not the Node passed in, so the builder's local frame
        // can be copied out after this call.
        scale.Target = &_panel->Object();
        scale.From = Engine::Vector3{Style::kWindowShowFromScale, Style::kWindowShowFromScale, 1};
        scale.To = Engine::Vector3::one();
        // OutBack runs a little past full size before settling at 1, while the fade's OutQuad
        // rises without overshoot. Both steps share one duration.
        scale.Curve = Engine::Tween::FromEase(Engine::eEase::OutBack);
        scale.SetFeedbackDuration(Style::kWindowShowSeconds);
    }
    return player;
}

PopupFrame BuildPopupFrame(Node _canvas, const std::string& _name, const std::string& _title,
                           Engine::Vector2 _panelSize)
{
    PopupFrame frame;
    frame.Root = _canvas.Child(_name);
    frame.Container = frame.Root.Child("Container");
    frame.Background = frame.Container.Child("Background");
    frame.BackgroundImage = &frame.Background.Image("ui/white", Style::kDim, true);
    frame.Background.Add<Engine::UIElementFingerDown>();

    frame.SafeArea = frame.Container.Child("SafeArea");
    frame.SafeAreaComponent = &frame.SafeArea.Add<QF::UI::Core::Components::UISafeArea>();

    frame.Panel = frame.SafeArea.Child("Panel").Centered(_panelSize);
    // The top inset grows by the offset and the bottom inset shrinks by it, so the shadow keeps
    // the panel's size and is shifted down.
    frame.Panel.Child("Shadow")
        .Stretch(0, -Style::kShadowOffset, 0, Style::kShadowOffset)
        .Image("ui/panel", Style::kShadow);
    // The panel's face takes the hits, so a tap on the content never reaches the background.
    frame.Panel.Child("Face").Image("ui/panel", Style::kPanel, true);
    frame.Panel.Child("Border").Image("ui/frame", Style::kPanelBorder);

    Node header =
        frame.Panel.Child("Header").Top(Style::kHeaderHeight, Style::kSpacing / 2, Style::kSpacing / 2);
    header.Image("ui/panel", Style::kHeader);
    // Equal insets on the left and right keep the title centred on the panel although only the
    // right end carries a button.
    frame.Title = &header.Child("Title")
                       .Stretch(Style::kTouchTarget, 0, Style::kTouchTarget, 0)
                       .Label(_title, Style::kTitleText, Style::kTextOnDark,
                              Engine::UI::eTextAnchor::MiddleCenter, true);
    frame.Close = &IconButton(header.Child("Close").At({1, 0.5f}, {Style::kTouchTarget, Style::kTouchTarget},
                                                       {-Style::kSpacing / 2, 0}),
                              "icon/close", Style::kDanger);
    frame.Close->ShowOnEnable = false; // the popup shows it after its delay
    frame.Close->FbToggle = &AddPopInPlayer(frame.Close->gameObject());

    frame.Content = frame.Panel.Child("Content").Stretch(Style::kPadding, Style::kPadding, Style::kPadding,
                                                         Style::kHeaderHeight + Style::kSpacing);
    frame.Toggle = &AddWindowPlayer(frame.Root, frame.Container, &frame.Panel);
    return frame;
}

ScreenFrame BuildScreenFrame(Node _canvas, const std::string& _name)
{
    ScreenFrame frame;
    frame.Root = _canvas.Child(_name);
    frame.Container = frame.Root.Child("Container");
    // A screen has no backdrop or panel: the safe area node is itself the content. The null panel
    // below leaves its player with the fade alone.
    frame.Content = frame.Container.Child("SafeArea");
    frame.SafeAreaComponent = &frame.Content.Add<QF::UI::Core::Components::UISafeArea>();
    frame.Toggle = &AddWindowPlayer(frame.Root, frame.Container, nullptr);
    return frame;
}

} // namespace QF::Game::Kit
