/*
 * Plays a product's flight to its target as a coroutine on the feedback player. CustomPlay opens a
 * lease, moves it into DOTransfer and records the routine's id; the lease's end then drives the
 * playing flag. The flight detaches the product, moves it once a frame and attaches it to the
 * target at the end.
 */
#include "core/customfeedbacks/TransferProductFeedback.h"

#include <engine/GameObject.h>
#include <engine/Scheduler.h>
#include <engine/fx/FeedbackPlayer.h>

#include <algorithm>

namespace QF::Core::CustomFeedbacks
{

TransferProductFeedback::TransferProductFeedback()
    : m_Routines([this](bool _running) { SetPlaying(_running); })
{
}

// The copy gets a routine list of its own, whose callback captures the new object; routines of the
// original are not counted in it.
TransferProductFeedback::TransferProductFeedback(const TransferProductFeedback& _other)
    : FeedbackStep(_other), Product(_other.Product), Target(_other.Target),
      AnimationDuration(_other.AnimationDuration), JumpCurve(_other.JumpCurve),
      m_Routines([this](bool _running) { SetPlaying(_running); })
{
}

std::unique_ptr<Engine::FeedbackStep> TransferProductFeedback::Clone() const
{
    return std::make_unique<TransferProductFeedback>(*this);
}

void TransferProductFeedback::OnCloned(const Engine::CloneMap& _map)
{
    Engine::RemapHandle(Product, _map);
    Engine::RemapHandle(Target, _map);
}

void TransferProductFeedback::CustomPlay(Engine::Vector3 /*_position*/, float /*_intensity*/)
{
    Engine::FeedbackPlayer* owner = Owner();
    if (owner == nullptr)
        return;
    StepRoutines::Lease lease = m_Routines.Open();
    // Taken before the move below, which leaves this lease with serial 0.
    const std::uint64_t serial = lease.Serial();
    m_Routines.Keep(serial, owner->StartRoutine(DOTransfer(std::move(lease))));
}

Engine::Task<void> TransferProductFeedback::DOTransfer([[maybe_unused]] StepRoutines::Lease _lease)
{
    Engine::GameObject* product = Product.Get();
    Engine::GameObject* target = Target.Get();
    if (product == nullptr || target == nullptr)
        co_return;
    product->SetParent(nullptr, true);
    // Both ends are read once, so a target that moves during the flight is not followed.
    const Engine::Vector3 destination = target->transform().position();
    const Engine::Vector3 start = product->transform().position();
    const bool forward = Direction() == Engine::eStepDirection::Forward;
    // A backward play starts at the full duration and skips the loop, as does a zero duration, so
    // the division below never sees zero.
    float journey = forward ? 0.0f : AnimationDuration;
    while (journey < AnimationDuration)
    {
        const float t = std::clamp(journey / AnimationDuration, 0.0f, 1.0f);
        const float lift = std::clamp(JumpCurve.Evaluate(t), 0.0f, 1.0f);
        // Computed from the fixed start each frame, so the lift does not add up. With a duration
        // of 2 and a journey of 0.5, t is 0.25.
        Engine::Vector3 position = Engine::Vector3::SlerpUnclamped(start, destination, t);
        position.y += lift;
        product->transform().SetPosition(position);
        co_await Engine::Scheduler::NextFrame();
        // Either may have been destroyed while the product flew.
        if (!Product || !Target)
            co_return;
        journey += forward ? FeedbackDeltaTime() : -FeedbackDeltaTime();
    }
    product->SetParent(target, true);
}

} // namespace QF::Core::CustomFeedbacks
