#pragma once

#include "core/ui/Popup/UIPopup.h"

#include <engine/Cancellation.h>
#include <engine/Object.h>
#include <engine/RoutineSlot.h>
#include <engine/Task.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace QF::Game::UI::Gameplay::ConversationUI
{
class SpeechBubble;
}

namespace QF::Game::UI::Gameplay
{

// The story told in conversations: each line a speech bubble (left or right) with the speaker's picture and
// name, its text typed out. A tap completes the line being typed and moves on; after the last line a
// tap-to-continue marker waits for one more tap and the popup closes. Not closeable otherwise: every tap
// belongs to the conversation.
//
// A tap is a press (the left mouse button going down this frame, or any touch on the screen) followed by a
// release (the button going up this frame, or no touch left), each checked once per frame. A newer
// conversation cancels the running one; the cancelled one logs and leaves the popup to the newer.
class UIPopupConversation : public ::QF::UI::Core::Components::Popup::UIPopup<UIPopupConversation>
{
public:
    using SpeechBubble = ConversationUI::SpeechBubble;

    static constexpr std::string_view kTypeName = "QF::Game::UI::Gameplay::UIPopupConversation";
    // The speaker whose picture is the player's chosen profile frame.
    static constexpr std::string_view kPlayerName = "Me";

    struct TextData
    {
        // The speaker, also shown as the bubble's name.
        std::string m_PersonName;
        // Typed unit by unit, markup tags included.
        std::string m_Speech;
        // The right bubble when set, else the left.
        bool m_IsRight = false;
    };
    struct SpeechData
    {
        // A label for authors; not read by code.
        std::string m_ID;
        std::vector<TextData> m_TextDataList;
    };
    struct PersonData
    {
        std::string m_PersonName;
        // A sprite key.
        std::string m_PersonIcon;
    };

    // Scene settings: the bubble templates (each carries a SpeechBubble), the parent of the bubbles in
    // creation order, the tap-to-continue marker, the speakers and the conversations by index.
    Engine::Handle<Engine::GameObject> m_SpeechBubbleRightTemplate;
    Engine::Handle<Engine::GameObject> m_SpeechBubbleLeftTemplate;
    Engine::Handle<Engine::GameObject> m_SpeechBubbleContainer;
    Engine::Handle<Engine::GameObject> m_TapToContinueContainer;
    std::vector<PersonData> m_PersonDataList;
    std::vector<SpeechData> m_SpeechDataList;

    SpeechData m_CurrentSpeechData;
    Engine::Handle<SpeechBubble> m_CurrentSpeechBubble;

    UIPopupConversation() = default;
    UIPopupConversation(const UIPopupConversation&) = delete;
    UIPopupConversation& operator=(const UIPopupConversation&) = delete;

    // Plays conversation `_index`; ends once it has closed (also when a newer conversation cancelled it), or
    // at once for an index outside the list. Throws OperationCanceledException when the popup is destroyed or
    // disabled before the conversation ended.
    Engine::Task<void> StartConversation(int _index);
    // While the story is held, the story's conversations do not start and none is counted as seen (a run that
    // shows one window for its picture).
    static void HoldStory(bool _held);
    static bool IsStoryHeld();
    void Initialize() override {}
    // "Me": the picture of the profile frame in use, when there is one; otherwise the first speaker of that
    // name; otherwise none ("").
    std::string GetPersonIcon(const std::string& _personName) const;

private:
    Engine::Task<void> DOConversation(Engine::CancellationToken _token, std::uint64_t _serial);
    SpeechBubble* CreateBubble(const TextData& _line);
    void ClearBubbles() const;
    void SetMarkerActive(bool _active) const;

    // Counts the conversations started; the last one owns the popup.
    std::uint64_t m_Serial = 0;
    // The newest conversation that has ended, cancelled ones included.
    std::uint64_t m_EndedSerial = 0;
    // The running conversation; a newer one cancels it.
    Engine::RoutineSlot m_Conversation;
};

} // namespace QF::Game::UI::Gameplay
