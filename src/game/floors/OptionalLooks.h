#pragma once

namespace Engine
{
class FeedbackPlayer;
class GameObject;
template <class T> class Handle;
} // namespace Engine

namespace QF::Game::Components
{

// The looks of floors and stations: each does nothing for none.
void SetActive(const Engine::Handle<Engine::GameObject>& _object, bool _active);
void Play(const Engine::Handle<Engine::FeedbackPlayer>& _player);

} // namespace QF::Game::Components
