#pragma once

#include <MB_Structure.h>

namespace QF::Game::Components::Structures
{

// Stand-in until the structures are built.
// A structure of a stage, bound to its Structure row; its stage start only counts.
class Structure : public MB_Structure
{
public:
    void Initialize() { ++m_InitializeCount; }
    int InitializeCount() const { return m_InitializeCount; }

private:
    int m_InitializeCount = 0;
};

} // namespace QF::Game::Components::Structures
