#pragma once

#include <engine/Component.h>
#include <engine/Object.h>

#include <string>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI

namespace QF::Game::UI::Gameplay
{
class TextWriter;
}

namespace QF::Game::UI::Gameplay::ConversationUI
{

// One line of a conversation: the speaker's picture and name, and the line typed out by its writer.
class SpeechBubble : public Engine::Component
{
public:
    // Scene settings (each may be missing).
    Engine::Handle<Engine::UI::Image> m_Icon;
    Engine::Handle<Engine::UI::Text> m_NameText;
    Engine::Handle<Engine::UI::Text> m_Speech;
    Engine::Handle<TextWriter> m_TextWriter;

    // Sets the picture (an empty key too), the name and the speech, then starts typing the speech.
    void Initialize(const std::string& _icon, const std::string& _nameText, const std::string& _speech);
};

} // namespace QF::Game::UI::Gameplay::ConversationUI
