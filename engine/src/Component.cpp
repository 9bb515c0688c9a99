/*
 * Ties a component's routines and cancellation tokens to its lifecycle. Enabling and disabling go
 * through World, while the token sources are created and cancelled here. The destroy token's
 * source is made when first asked for; the disable token's source is replaced for each enabled
 * period.
 */
#include "engine/Component.h"

#include "World.h"
#include "engine/Cancellation.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Task.h"

namespace Engine
{

Component::Component() = default;

Component::~Component() = default;

// A copy keeps the settings, not the lifecycle state or routines of the original.
Component::Component(const Component& _other) : Object(_other), m_Enabled(_other.m_Enabled) {}

Transform& Component::transform() const
{
    return m_GameObject->transform();
}

void Component::SetEnabled(bool _enabled)
{
    if (m_Enabled == _enabled)
        return;
    m_Enabled = _enabled;
    World::Get().RefreshComponent(*this);
}

bool Component::isActiveAndEnabled() const
{
    return m_Enabled && !m_Destroyed && m_GameObject != nullptr && m_GameObject->activeInHierarchy();
}

std::uint64_t Component::StartRoutine(Task<void>&& _routine)
{
    // The task has already run to its first suspension by now. When refused, it stays with the
    // caller, and a temporary is destroyed with the calling expression.
    if (!isActiveAndEnabled())
    {
        Debug::LogWarning("Routine couldn't be started because " + m_GameObject->name + " is not active");
        return 0;
    }
    if (!m_Routines)
        m_Routines = std::make_unique<RoutineSet>();
    return m_Routines->Start(std::move(_routine));
}

void Component::StopRoutine(std::uint64_t _id)
{
    if (m_Routines)
        m_Routines->Stop(_id);
}

void Component::StopAllRoutines()
{
    if (m_Routines)
        m_Routines->StopAll();
}

std::size_t Component::RoutineCount() const
{
    return m_Routines ? m_Routines->Count() : 0;
}

CancellationToken Component::GetDestroyCancellationToken()
{
    if (!m_DestroySource)
    {
        m_DestroySource = std::make_unique<CancellationTokenSource>();
        // A token first requested after destruction must arrive already cancelled, or its waits
        // would miss the cancel.
        if (m_Destroyed)
            m_DestroySource->Cancel();
    }
    return m_DestroySource->Token();
}

CancellationToken Component::GetDisableCancellationToken()
{
    if (!m_EnabledHookDone || !m_DisableSource)
    {
        // One shared, already cancelled source serves requests made while no enabled period has
        // begun.
        static const CancellationTokenSource cancelled = []
        {
            CancellationTokenSource source;
            source.Cancel();
            return source;
        }();
        return cancelled.Token();
    }
    return m_DisableSource->Token();
}

void Component::BeginEnabledPeriod()
{
    // A stop request cannot be undone, so re-enabling needs a fresh source.
    m_DisableSource = std::make_unique<CancellationTokenSource>();
}

void Component::EndEnabledPeriod()
{
    if (m_DisableSource)
        m_DisableSource->Cancel();
}

void Component::DisposeDisableToken()
{
    if (m_DisableSource)
    {
        // Cancel comes first because it does nothing on a disposed source.
        m_DisableSource->Cancel();
        m_DisableSource->Dispose();
        m_DisableSource.reset();
    }
}

void Component::CancelDestroyToken()
{
    if (m_DestroySource)
        m_DestroySource->Cancel();
}

} // namespace Engine
