/*
 * Shared helpers for the simulated analytics services: they record events on the analytics
 * channel, deliver a simulated answer after its latency, and describe an outcome as JSON.
 */
#include "SimulatedAnswer.h"

#include <platform/core/MainThreadQueue.h>
#include <platform/core/ServiceRecorder.h>

#include <algorithm>
#include <utility>

namespace Platform::Detail
{

void RecordAnalytics(std::string_view _service, std::string_view _event, nlohmann::json _fields)
{
    ServiceRecorder::Record(eServiceChannel::Analytics, _service, _event, std::move(_fields));
}

void Answer(const SimulatedResponse& _response, const std::weak_ptr<void>& _life,
            std::function<void()> _answer)
{
    if (_response.Outcome == eSimulatedOutcome::NeverAnswers)
        return;
    // The caller's lifetime token is held weakly, so a queued answer neither keeps the service
    // alive nor runs after it is gone.
    auto guarded = [_life, answer = std::move(_answer)]
    {
        if (!_life.expired())
            answer();
    };
    // Milliseconds take precedence when positive. Frames are posted less one and not below zero: 0
    // and 1 both give 0, and 4 gives 3.
    if (_response.LatencyMilliseconds > 0)
        MainThreadQueue::PostAfterMilliseconds(_response.LatencyMilliseconds, std::move(guarded));
    else
        MainThreadQueue::PostAfterFrames(std::max(0, _response.LatencyFrames - 1), std::move(guarded));
}

nlohmann::json OutcomeJson(const SimulatedResponse& _response)
{
    switch (_response.Outcome)
    {
    case eSimulatedOutcome::Succeeds:
        return {{"outcome", "succeeds"}};
    case eSimulatedOutcome::Fails:
        // Code and message are included for failures only.
        return {{"outcome", "fails"}, {"code", _response.ErrorCode}, {"message", _response.ErrorMessage}};
    case eSimulatedOutcome::NeverAnswers:
        return {{"outcome", "never"}};
    }
    return nlohmann::json::object();
}

} // namespace Platform::Detail
