#include "game/ui/gameplay/UIPopupConversation.h"

#include "game/ui/gameplay/SpeechBubble.h"
#include "game/ui/gameplay/TextWriter.h"

#include <DB_IconFrames.h>
#include <DB_PlayerProfile.h>
#include <engine/GameObject.h>
#include <engine/Input.h>
#include <engine/Log.h>
#include <engine/Scheduler.h>

#include <fmt/format.h>

#include <algorithm>

namespace QF::Game::UI::Gameplay
{
namespace
{

constexpr int kPrimaryButton = 0;
bool g_StoryHeld = false;

// One tap as a conversation waits for it, polled once per frame: first a press, then, from a later frame, a
// release.
class TapWatch
{
public:
    // True on the frame the tap completes.
    bool Poll()
    {
        if (!m_Pressed)
        {
            m_Pressed = Engine::Input::GetMouseButtonDown(kPrimaryButton) || Engine::Input::touchCount() > 0;
            return false;
        }
        return Engine::Input::GetMouseButtonUp(kPrimaryButton) || Engine::Input::touchCount() == 0;
    }

private:
    bool m_Pressed = false;
};

Engine::Task<void> WaitOneTap(Engine::CancellationToken _token)
{
    TapWatch tap;
    do
        co_await Engine::Scheduler::NextFrame(_token);
    while (!tap.Poll());
}

bool IsTyped(const Engine::Handle<TextWriter>& _writer)
{
    const TextWriter* writer = _writer.Get();
    return writer == nullptr || writer->IsTextFlowComplete();
}

} // namespace

void UIPopupConversation::HoldStory(bool _held)
{
    g_StoryHeld = _held;
}

bool UIPopupConversation::IsStoryHeld()
{
    return g_StoryHeld;
}

Engine::Task<void> UIPopupConversation::StartConversation(int _index)
{
    if (_index < 0 || _index >= static_cast<int>(m_SpeechDataList.size()))
        co_return;
    // Counted first: the cancelled conversation, when it resumes, sees that it no longer owns the popup.
    const std::uint64_t serial = ++m_Serial;
    if (!IsVisible())
        Show({}, {}, true);
    m_CurrentSpeechData = m_SpeechDataList[static_cast<std::size_t>(_index)];
    m_Conversation.Restart(*this, [this, serial](Engine::CancellationToken _token)
                           { return DOConversation(_token, serial); });
    // The conversation belongs to the popup; the starter only watches for its end, or for the popup's.
    const Engine::Handle<UIPopupConversation> self(this);
    co_await Engine::Scheduler::WaitUntil(
        [self, serial]
        {
            const UIPopupConversation* popup = self.Get();
            return popup == nullptr || !popup->isActiveAndEnabled() || popup->m_EndedSerial >= serial;
        });
    // A popup destroyed or switched off stopped the conversation unplayed: the starter must not count it.
    if (const UIPopupConversation* popup = self.Get(); popup == nullptr || popup->m_EndedSerial < serial)
        throw Engine::OperationCanceledException(
            "The conversation popup went away before the conversation ended.");
}

Engine::Task<void> UIPopupConversation::DOConversation(Engine::CancellationToken _token,
                                                       std::uint64_t _serial)
{
    const SpeechData conversation = m_CurrentSpeechData;
    bool ownsPopup = true;
    try
    {
        SetMarkerActive(false);
        ClearBubbles();
        for (const TextData& line : conversation.m_TextDataList)
        {
            if (_token.IsCancellationRequested())
                throw Engine::OperationCanceledException();
            SpeechBubble* bubble = CreateBubble(line);
            m_CurrentSpeechBubble = bubble;
            const Engine::Handle<TextWriter> writer = bubble != nullptr ? bubble->m_TextWriter : nullptr;
            // Until the line is typed or one tap, whichever comes first.
            TapWatch tap;
            while (!IsTyped(writer))
            {
                co_await Engine::Scheduler::NextFrame(_token);
                if (!IsTyped(writer) && tap.Poll())
                    break;
            }
            if (TextWriter* typing = writer.Get())
                typing->CancelTextFlow();
        }
        SetMarkerActive(true);
        co_await WaitOneTap(_token);
    }
    catch (const Engine::OperationCanceledException& _cancel)
    {
        // Replaced by a newer conversation: this one still records its end, so that its starter's wait ends.
        Engine::Debug::Log(fmt::format("OperationCanceledException : {0}", _cancel.Message()));
        // A newer conversation shows its own lines in the popup.
        ownsPopup = _serial == m_Serial;
    }
    m_EndedSerial = std::max(m_EndedSerial, _serial);
    if (ownsPopup)
        Hide({}, {}, false);
}

UIPopupConversation::SpeechBubble* UIPopupConversation::CreateBubble(const TextData& _line)
{
    const Engine::GameObject* original =
        (_line.m_IsRight ? m_SpeechBubbleRightTemplate : m_SpeechBubbleLeftTemplate).Get();
    Engine::GameObject* container = m_SpeechBubbleContainer.Get();
    if (original == nullptr || container == nullptr)
        return nullptr;
    Engine::GameObject* instance = Engine::GameObject::Instantiate(*original, container);
    instance->transform().SetAsLastSibling();
    auto* bubble = instance->GetComponent<SpeechBubble>();
    if (bubble != nullptr)
        bubble->Initialize(GetPersonIcon(_line.m_PersonName), _line.m_PersonName, _line.m_Speech);
    return bubble;
}

void UIPopupConversation::ClearBubbles() const
{
    Engine::GameObject* container = m_SpeechBubbleContainer.Get();
    if (container == nullptr)
        return;
    while (container->childCount() > 0)
        Engine::GameObject::Destroy(container->GetChild(container->childCount() - 1));
}

void UIPopupConversation::SetMarkerActive(bool _active) const
{
    if (Engine::GameObject* marker = m_TapToContinueContainer.Get())
        marker->SetActive(_active);
}

std::string UIPopupConversation::GetPersonIcon(const std::string& _personName) const
{
    if (_personName == kPlayerName)
        if (const auto profile = DB_PlayerProfile::E_Default())
            if (const auto frames = profile->IconFrames())
                for (const auto& frame : *frames)
                    if (frame != nullptr && frame->IsUsing())
                        return frame->Icon().Path;
    for (const PersonData& person : m_PersonDataList)
        if (person.m_PersonName == _personName)
            return person.m_PersonIcon;
    return {};
}

} // namespace QF::Game::UI::Gameplay
