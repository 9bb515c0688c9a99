/*
 * Builds the story popup and fills it with all it works from: two bubble templates, the portraits
 * and the written conversations. BuildConversationPopup lays out a clipped viewport inside the
 * kit's frame, with a column for the bubbles in it and a tap marker below it, and then hands these
 * objects to the popup's fields. The code here only assembles; it starts no conversation and makes
 * no bubble for a line. Speakers are tied to their portraits by name, so the same constants are
 * used in the lines and in the portrait list.
 */
#include "game/ui/gameplay/ConversationPopup.h"

#include "core/ui/Layout/Group/UILayoutGroupVertical.h"
#include "core/ui/Layout/UIContentSizeFitter.h"
#include "game/kit/Style.h"
#include "game/kit/Windows.h"
#include "game/ui/gameplay/SpeechBubble.h"
#include "game/ui/gameplay/TextWriter.h"
#include "game/ui/gameplay/UIPopupConversation.h"

#include <engine/GameObject.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectMask2D.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

namespace QF::Game::UI::Gameplay
{
namespace
{

namespace Style = Kit::Style;
using Line = UIPopupConversation::TextData;

// Leaves a margin above and below in the space the banner band leaves.
constexpr Engine::Vector2 kPanelSize{1000, 1400};
// The same for every bubble, however long its line is, so a new line has to fit into what the name
// row leaves of it.
constexpr float kBubbleHeight = 300.0f;
constexpr float kPortraitSize = 160.0f;
// Room for one row of small text and a gap below it.
constexpr float kNameHeight = Style::kSmallText + Style::kSpacing;

// A speaker's name is both the text in the lines and the name in m_PersonDataList, so it is kept
// in one place.
const char* const kRosa = "Rosa";
const char* const kTheo = "Theo";

Line Says(const char* _person, const char* _speech)
{
    return {_person, _speech, false};
}

// The player's lines differ from those made by Says in two ways: the name is fixed to kPlayerName
// and the last field is true.
Line ISay(const char* _speech)
{
    return {std::string(UIPopupConversation::kPlayerName), _speech, true};
}

// Each entry is a name followed by its lines in the order they are spoken. Only Rosa, Theo and the
// player speak, and each has an entry in m_PersonDataList; another speaker would need one there as
// well to get a portrait.
std::vector<UIPopupConversation::SpeechData> Conversations()
{
    return {
        {"Welcome",
         {Says(kRosa, "Welcome! I'm Rosa. I ran this little hotel for thirty years, and now it's yours."),
          ISay("Thank you, Rosa. It's smaller than I pictured, but it has charm."),
          Says(kRosa, "Charm pays the bills once the guests come. Keep the lobby busy and the rooms clean."),
          Says(kTheo, "And I'm Theo. If it creaks, leaks or squeaks, I fix it. Mostly."),
          ISay("Good to meet you both. Where do I start?"),
          Says(kRosa, "Tap a floor to see what it needs. Upgrade it, and the guests will pay more."),
          Says(kTheo, "Guests first, coffee second. That's the rule around here.")}},
        {"NewFloor",
         {Says(kTheo, "Look at that! A whole new floor, and the paint is almost dry."),
          ISay("The guests kept asking for more rooms. Now they have them."),
          Says(kRosa, "More rooms means more towels, more keys and more tips. Hire help if you need it."),
          Says(kTheo, "I'll put the sign up. Try not to lean on the walls for a day or two."),
          ISay("Noted. Let's fill every room by the weekend."),
          Says(kRosa, "That's the spirit. I knew this place was in good hands.")}},
        {"Unused", {Says(kRosa, "Not now, dear. Another time.")}},
        {"ThirdHotel",
         {Says(kRosa, "A third hotel? When I was your age I could barely keep one open."),
          ISay("I had good teachers. And a handyman who never sleeps."),
          Says(kTheo, "I sleep. Just not near the boiler room any more."),
          Says(kRosa, "This town gets a lot of travellers. Give them a warm bed and they'll come back."),
          ISay("Then let's make this the best stop on their way."),
          Says(kTheo, "I'll get my toolbox. Tell the guests to mind the ladder.")}},
    };
}

// A bubble template: the portrait on its side, the face beside it with the name and the typed line.
Engine::GameObject& BuildBubbleTemplate(const std::string& _name, bool _isRight)
{
    Engine::GameObject* root = Engine::GameObject::CreateTemplate(_name);
    root->SetLayer(Engine::Layers::UI);
    // A node wraps a rect transform, so the template's root is given one before the kit's helpers
    // can be used on it.
    Kit::Node bubble(*root->AddComponent<Engine::UI::RectTransform>());
    // The column leaves its children's heights alone, so this height is the one a bubble takes up
    // there.
    bubble.Rect().SetSizeDelta({0, kBubbleHeight});

    // The text colours follow the face: light-ground text on the white left bubble, dark-ground
    // text on the header-coloured right one. Only the left bubble's name has a colour different
    // from its speech.
    const Engine::UI::Color face = _isRight ? Style::kHeader : Style::kWhite;
    const Engine::UI::Color text = _isRight ? Style::kTextOnDark : Style::kTextOnLight;
    const Engine::UI::Color name = _isRight ? Style::kTextOnDark : Style::kHeader;
    // What the portrait takes up with its gap. The face is inset by this much on the portrait's
    // side alone, so with a spacing of 20 it would start 180 from the left edge in the left
    // template and end 180 from the right edge in the right one.
    const float side = kPortraitSize + Style::kSpacing;

    Kit::Node portrait = bubble.Child("Icon").At({_isRight ? 1.0f : 0.0f, 1}, {kPortraitSize, kPortraitSize});
    auto& icon = portrait.Icon("icon/person-unknown");
    Kit::Node body = bubble.Child("Face").Stretch(_isRight ? 0 : side, 0, _isRight ? side : 0, 0);
    body.Image("ui/panel", face);
    body.Child("Border").Image("ui/frame", Style::kPanelBorder);
    auto& nameText = body.Child("Name")
                         .Top(kNameHeight, Style::kSpacing, Style::kPadding / 2)
                         .Label("", Style::kSmallText, name, Engine::UI::eTextAnchor::UpperLeft, true);
    // The top inset is the name row's offset plus its height, so the speech starts where the name
    // row ends. A change to the name's placement has to be made here too.
    auto& speech =
        body.Child("Speech")
            .Stretch(Style::kPadding / 2, Style::kSpacing, Style::kPadding / 2, Style::kSpacing + kNameHeight)
            .Label("", Style::kBodyText, text, Engine::UI::eTextAnchor::UpperLeft);

    auto& bubbleComponent = bubble.Add<UI::Gameplay::ConversationUI::SpeechBubble>();
    auto& typing = bubble.Add<UI::Gameplay::TextWriter>();
    // The writer and the bubble are bound to the same label, so the typed text appears in the
    // bubble's own speech field.
    typing.textComponent = &speech;
    bubbleComponent.m_Icon = &icon;
    bubbleComponent.m_NameText = &nameText;
    bubbleComponent.m_Speech = &speech;
    bubbleComponent.m_TextWriter = &typing;
    return *root;
}

} // namespace

UIPopupConversation& BuildConversationPopup(Kit::Node _canvas)
{
    Kit::PopupFrame frame;
    // MakePopup also fills in the frame, whose close button and content area are used below.
    auto& popup =
        Kit::MakePopup<UIPopupConversation>(_canvas, "UIPopupConversation", "Story", kPanelSize, &frame);
    // Every tap belongs to the conversation: no close button, no closing from the background.
    popup.isCloseable = false;
    frame.Close->gameObject().SetActive(false);

    // The bottom inset is the tap marker's height plus a gap, so the bubbles end above the marker.
    Kit::Node viewport =
        frame.Content.Child("Viewport").Stretch(0, Style::kTouchTarget + Style::kSpacing, 0, 0);
    // Without the mask, bubbles pushed past the top would be drawn over the rest of the popup.
    viewport.Add<Engine::UI::RectMask2D>();
    // The column sits on the viewport's bottom edge and grows upward as lines come: new lines at the
    // bottom, the oldest leave through the top edge.
    Kit::Node bubbles = viewport.Child("Bubbles").Bottom(0);
    auto& column = bubbles.Add<::QF::Core::UI::Components::Layout::Group::UILayoutGroupVertical>();
    column.SetSpacing(Style::kSpacing);
    column.SetChildAlignment(Engine::UI::eTextAnchor::LowerCenter);
    // Bubbles keep the height set in their template: the column neither sizes them nor stretches
    // them to fill spare room.
    column.SetChildControlHeight(false);
    column.SetChildForceExpandHeight(false);
    // The column is as tall as its content: two bubbles of 300 need 600 plus one spacing.
    bubbles.Add<::QF::Core::UI::Components::Layout::UIContentSizeFitter>().SetVerticalFit(
        ::QF::Core::UI::Components::Layout::UIContentSizeFitter::FitMode::PreferredSize);

    Kit::Node marker = frame.Content.Child("TapToContinue").Bottom(Style::kTouchTarget);
    marker.Label("Tap to continue", Style::kBodyText, Style::kTextOnLight,
                 Engine::UI::eTextAnchor::MiddleCenter, true);
    // Hidden from the start; the popup reaches it through m_TapToContinueContainer.
    marker.Active(false);

    // The templates are built apart from the canvas, one for each side, and are not part of the
    // column themselves.
    popup.m_SpeechBubbleLeftTemplate = &BuildBubbleTemplate("SpeechBubbleLeft", false);
    popup.m_SpeechBubbleRightTemplate = &BuildBubbleTemplate("SpeechBubbleRight", true);
    popup.m_SpeechBubbleContainer = &bubbles.Object();
    popup.m_TapToContinueContainer = &marker.Object();
    popup.m_PersonDataList = {{kRosa, "icon/person-rosa"},
                              {kTheo, "icon/person-theo"},
                              {std::string(UIPopupConversation::kPlayerName), "icon/person-me"}};
    popup.m_SpeechDataList = Conversations();
    return popup;
}

} // namespace QF::Game::UI::Gameplay
