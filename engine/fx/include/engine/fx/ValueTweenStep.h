#pragma once

#include "engine/fx/FeedbackStep.h"
#include "engine/fx/Tween.h"
#include "engine/fx/TweenValues.h"

namespace Engine
{

enum class eTweenValueMode
{
    Absolute, // From → To
    Relative, // (initial value with From) → (initial value with To); see ApplyRelative
};

// A step that tweens one value of a target from From to To along Curve. The initial value is read at
// initialisation: it is the base of the relative mode and what RestoreInitialValues writes back. The
// intensity scales the change: From + (To − From) × Curve(t) × intensity.
template <class T> class ValueTweenStep : public FeedbackStep
{
public:
    eTweenValueMode Mode = eTweenValueMode::Absolute;
    T From{};
    T To{};
    Tween Curve;

    T ValueAt(float _normalizedTime, float _intensity) const
    {
        const bool relative = Mode == eTweenValueMode::Relative;
        const T start = relative ? ApplyRelative(m_InitialValue, From) : From;
        const T end = relative ? ApplyRelative(m_InitialValue, To) : To;
        return LerpUnclamped(start, end, Curve.Evaluate(_normalizedTime) * _intensity);
    }
    const T& InitialValue() const { return m_InitialValue; }

protected:
    ValueTweenStep() = default;
    ValueTweenStep(T _from, T _to) : From(_from), To(_to) {}
    ValueTweenStep(const ValueTweenStep&) = default;

    virtual bool HasTarget() const = 0;
    virtual T ReadValue() const = 0;
    virtual void WriteValue(const T& _value) = 0;

    void CustomInitialization(FeedbackPlayer& /*_owner*/) override
    {
        if (HasTarget())
            m_InitialValue = ReadValue();
    }
    void CustomEvaluate(float _normalizedTime, float _intensity) override
    {
        if (HasTarget())
            WriteValue(ValueAt(_normalizedTime, _intensity));
    }
    void CustomRestoreInitialValues() override
    {
        if (HasTarget())
            WriteValue(m_InitialValue);
    }

    T m_InitialValue{};
};

// A tween step on one target object or component, found on the owner's object when left empty.
template <class T, class TargetType> class TargetedTweenStep : public ValueTweenStep<T>
{
public:
    Handle<TargetType> Target;

    bool HasAutomatedTargetAcquisition() const override { return true; }
    void OnCloned(const CloneMap& _map) override { RemapHandle(Target, _map); }

protected:
    TargetedTweenStep() = default;
    TargetedTweenStep(T _from, T _to) : ValueTweenStep<T>(_from, _to) {}
    TargetedTweenStep(const TargetedTweenStep&) = default;

    void AutomateTargetAcquisition() override
    {
        if (!Target)
            Target = this->template FindAutomatedTarget<TargetType>();
    }
    bool HasTarget() const override { return Target.Get() != nullptr; }
};

} // namespace Engine
