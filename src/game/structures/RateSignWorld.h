#pragma once

#include <engine/Component.h>
#include <engine/Object.h>
#include <engine/Task.h>

#include <vector>

namespace Engine
{
class CancellationToken;
class GameObject;
} // namespace Engine

namespace QF::Game::Components::Structures
{

// The hotel's star sign: every 500 ms of game time, when the current chapter's rating has changed, the first
// floor(rating) stars of m_StarList are on and the others off. Its loop starts before the sign's first frame
// and ends when the sign is disabled; a sign enabled again stays as it was.
class RateSignWorld : public Engine::Component
{
public:
    static constexpr int kRefreshMs = 500;

    // Scene settings: the stars, in the order they light.
    std::vector<Engine::Handle<Engine::GameObject>> m_StarList;

    // The stars lit now.
    int LitStarCount() const;

protected:
    void OnStarted() override;
    void OnCloned(const Engine::CloneMap& _map) override;

private:
    Engine::Task<void> DOStartQuestionController(Engine::CancellationToken _token);
    void LightStars(float _rating);
};

} // namespace QF::Game::Components::Structures
