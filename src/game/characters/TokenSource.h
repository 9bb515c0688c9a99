#pragma once

#include <engine/Cancellation.h>

#include <memory>

namespace QF::Game::Components::Characters
{

// A cancellation source shared by whoever was handed it: a brain keeps its current one, a step and a walk
// keep the one they were given, so replacing the brain's source never cancels a step that already runs.
using TokenSource = std::shared_ptr<Engine::CancellationTokenSource>;

inline TokenSource MakeTokenSource()
{
    return std::make_shared<Engine::CancellationTokenSource>();
}

// The token of `_source`; none (never cancelled) without a source.
inline Engine::CancellationToken TokenOf(const TokenSource& _source)
{
    return _source != nullptr ? _source->Token() : Engine::CancellationToken{};
}

} // namespace QF::Game::Components::Characters
