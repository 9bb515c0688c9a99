#pragma once

#include <platform/core/MainThreadQueue.h>
#include <platform/core/ServiceRecorder.h>
#include <platform/core/ServiceSettings.h>

// A clean service layer for a test: no pending callbacks (the pump installed in the frame loop), no settings,
// no records.
inline void ResetServiceLayer()
{
    Platform::MainThreadQueue::Clear();
    Platform::MainThreadQueue::Install();
    Platform::ServiceSettings::Clear();
    Platform::ServiceRecorder::Clear();
}
