/*
 * Fills the bubble from one conversation line and then starts the typing, skipping any widget
 * whose handle is empty.
 */
#include "game/ui/gameplay/SpeechBubble.h"

#include "game/ui/gameplay/TextWriter.h"

#include <engine/GameObject.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

namespace QF::Game::UI::Gameplay::ConversationUI
{

void SpeechBubble::Initialize(const std::string& _icon, const std::string& _nameText,
                              const std::string& _speech)
{
    if (Engine::UI::Image* icon = m_Icon.Get())
        icon->SetSprite(_icon);
    if (Engine::UI::Text* nameLabel = m_NameText.Get())
        nameLabel->SetText(_nameText);
    if (Engine::UI::Text* speech = m_Speech.Get())
        speech->SetText(_speech);
    // Comes after the speech is set, because TextFlow takes its text from the writer's label and
    // then blanks it.
    if (TextWriter* writer = m_TextWriter.Get())
        writer->TextFlow();
}

} // namespace QF::Game::UI::Gameplay::ConversationUI
