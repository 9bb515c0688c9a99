#pragma once

#include "core/singletons/SingletonManager.h"

namespace QF::Game::Managers
{

// Stand-in until the hotel rating is built.
// The guest question loop does not run yet.
class RateManager : public Core::Managers::SingletonManager<RateManager>
{
public:
    // Set when the question popup has opened from a question bubble.
    bool IsQuestionClicked = false;

    void Initialize() { ++m_InitializeCount; }
    int InitializeCount() const { return m_InitializeCount; }

private:
    int m_InitializeCount = 0;
};

} // namespace QF::Game::Managers
