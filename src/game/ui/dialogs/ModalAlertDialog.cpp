/*
 * Builds a modal question out of kit widgets and gives the caller at most one answer. Show records
 * the request, builds the canvas, frame and buttons while inactive, hands the request, callback
 * and buttons to AlertDialogPanel, and then switches the tree on. The panel turns a press into the
 * button's index and its own destruction into the last index. Whichever comes first empties
 * m_Answer, so the other finds nothing to call.
 */
#include "game/ui/dialogs/ModalAlertDialog.h"

#include "core/ui/Button/UIButton.h"
#include "game/kit/Node.h"
#include "game/kit/Style.h"
#include "game/kit/Widgets.h"
#include "game/kit/Windows.h"

#include <engine/Component.h>
#include <engine/GameObject.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasScaler.h>
#include <engine/ui/GraphicRaycaster.h>
#include <engine/ui/RectTransform.h>

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace QF::Game::UI::Dialogs
{
namespace
{

namespace Style = Kit::Style;
using ::QF::UI::Core::Components::Button::UIButton;

constexpr float kPanelWidth = 920.0f;
constexpr float kMessageHeight = 260.0f;
constexpr float kButtonHeight = 140.0f;

// Holds the question until one of its buttons is pressed, then answers once and takes the dialog away.
class AlertDialogPanel final : public Engine::Component
{
public:
    AlertDialogPanel(Platform::AlertRequest _request, Platform::IAlertDialog::AnswerCallback _answer,
                     std::vector<UIButton*> _buttons)
        : m_Request(std::move(_request)), m_Answer(std::move(_answer))
    {
        // Kept as handles, so that OnEnabled can pass over a button that is gone by then.
        for (UIButton* button : _buttons)
            m_Buttons.emplace_back(button);
    }

protected:
    void OnEnabled() override
    {
        // The index is captured by value, so each handler answers with its own button's place in
        // the request's list.
        for (std::size_t i = 0; i < m_Buttons.size(); ++i)
            if (UIButton* button = m_Buttons[i].Get())
                m_Connections += button->OnClickedEvent.Connect([this, i] { Answer(static_cast<int>(i)); });
    }

    // With three buttons an unanswered panel reports 2. After a press m_Answer is already empty
    // and Report does nothing.
    void OnDestroyed() override { Report(static_cast<int>(m_Request.Buttons.size()) - 1); }

private:
    void Answer(int _button)
    {
        // Taken before the panel goes: its destruction would otherwise answer with the last button.
        Platform::AlertRequest request = m_Request;
        // The member is emptied before anything else happens, so a second press returns below
        // without recording or answering again.
        auto answer = std::exchange(m_Answer, {});
        if (!answer)
            return;
        // From here on only locals and the parameter are used, so nothing depends on the panel
        // outliving the call. The callback comes last, when the dialog is already on its way out
        // and the answer is recorded.
        Engine::GameObject::Destroy(&gameObject());
        Platform::AlertDialog::RecordAnswer(request, _button);
        answer(_button);
    }

    void Report(int _button)
    {
        if (auto answer = std::exchange(m_Answer, {}))
        {
            Platform::AlertDialog::RecordAnswer(m_Request, _button);
            answer(_button);
        }
    }

    Platform::AlertRequest m_Request;
    Platform::IAlertDialog::AnswerCallback m_Answer;
    std::vector<Engine::Handle<UIButton>> m_Buttons;
};

Kit::Node BuildOverlayCanvas()
{
    Kit::Node root = Kit::Node::Create("AlertDialog");
    auto& canvas = root.Add<Engine::UI::Canvas>();
    canvas.SetRenderMode(Engine::UI::eRenderMode::ScreenSpaceOverlay);
    canvas.SetSortingOrder(ModalAlertDialog::kSortingOrder);
    auto& scaler = root.Add<Engine::UI::CanvasScaler>();
    scaler.SetUiScaleMode(Engine::UI::eScaleMode::ScaleWithScreenSize);
    // The sizes in this file are in units of this reference resolution and scale with the screen.
    scaler.SetReferenceResolution({Style::kReferenceWidth, Style::kReferenceHeight});
    root.Add<Engine::UI::GraphicRaycaster>();
    return root;
}

} // namespace

void ModalAlertDialog::Show(const Platform::AlertRequest& _request, AnswerCallback _answer)
{
    // When RecordShow returns false, nothing is built and the callback is not called from here.
    if (!Platform::AlertDialog::RecordShow(_request))
        return;
    Kit::Node root = BuildOverlayCanvas();
    // Built inactive and switched on whole, as a scene is: every control starts with its tree complete.
    root.Object().SetActive(false);
    // The popup's frame without a popup: its backdrop takes every tap; no close button, only the answers.
    const float height = Style::kHeaderHeight + Style::kSpacing + kMessageHeight + Style::kSpacing +
                         kButtonHeight + Style::kPadding;
    // The height is the sum of the parts stacked in the frame, so a change to the message or
    // button height resizes the panel with it.
    const Kit::PopupFrame frame = Kit::BuildPopupFrame(root, "Dialog", _request.Title, {kPanelWidth, height});
    frame.Content.Child("Message")
        .Top(kMessageHeight)
        .Label(_request.Message, Style::kBodyText, Style::kTextOnLight,
               Engine::UI::eTextAnchor::MiddleCenter);

    // The buttons side by side in their order, evenly sharing the width.
    const auto count = static_cast<float>(_request.Buttons.size());
    const float inner = kPanelWidth - 2 * Style::kPadding;
    // There is one gap fewer than there are buttons. If the inner width were 800 and the spacing
    // 20, two buttons would each be 390 wide, at offsets 0 and 410; a single button takes the
    // whole width.
    const float width = (inner - (count - 1) * Style::kSpacing) / count;
    std::vector<UIButton*> buttons;
    for (std::size_t i = 0; i < _request.Buttons.size(); ++i)
    {
        // Only the first button takes its colour from the request's style; the others, including
        // the last one that stands for no answer, stay secondary.
        Engine::UI::Color face = Style::kSecondary;
        if (i == 0)
            face = _request.Style == Platform::eAlertStyle::Destructive ? Style::kDanger : Style::kPrimary;
        Kit::Node node = frame.Content.Child(fmt::format("Button{0}", i + 1));
        node.At({0, 0}, {width, kButtonHeight}, {static_cast<float>(i) * (width + Style::kSpacing), 0});
        buttons.push_back(&Kit::Button(node, _request.Buttons[i], face));
    }
    frame.Close->gameObject().SetActive(false);
    // The panel owns the callback from here on. Its OnEnabled subscribes to the buttons when the
    // tree is switched on below.
    root.Add<AlertDialogPanel>(_request, std::move(_answer), std::move(buttons));
    root.Object().SetActive(true);
    frame.Toggle->PlayFeedbacks();
}

} // namespace QF::Game::UI::Dialogs
