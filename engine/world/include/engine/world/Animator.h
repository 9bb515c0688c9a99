#pragma once

#include "engine/Component.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine
{

enum class eAnimatorParameter
{
    Bool,
    Trigger,
    Float,
    Int,
};

// One Set… or ResetTrigger call as the animator recorded it (bools and triggers as 0/1, ints as floats).
struct AnimatorCall
{
    eAnimatorParameter kind = eAnimatorParameter::Bool;
    int hash = 0;
    float value = 0.0f;

    // The parameter's name when it was ever hashed, else empty.
    std::string_view name() const;
    bool operator==(const AnimatorCall&) const = default;
};

// Animation parameters by name or by name hash, with no state machine behind them: values are stored,
// triggers stay set until ResetTrigger, and the latest kMaxRecordedCalls calls are kept for inspection.
//
// The one visual it drives: while the bool "IsMoving" is on, the object's first child (the model) bobs up
// and down by kBobHeight kBobFrequency times a second (game time); it returns to its resting height when the
// bool goes off or the animator is disabled.
class Animator : public Component
{
public:
    static constexpr std::size_t kMaxRecordedCalls = 1000;
    static constexpr float kBobHeight = 0.05f;
    static constexpr float kBobFrequency = 2.0f;
    static constexpr std::string_view kMovingParameter = "IsMoving";

    Animator() = default;
    Animator(const Animator& _other);

    // 32-bit FNV-1a of the name; the same in every run.
    static int StringToHash(std::string_view _name);

    void SetBool(std::string_view _name, bool _value) { SetBool(StringToHash(_name), _value); }
    void SetBool(int _hash, bool _value);
    bool GetBool(std::string_view _name) const { return GetBool(StringToHash(_name)); }
    bool GetBool(int _hash) const;
    void SetTrigger(std::string_view _name) { SetTrigger(StringToHash(_name)); }
    void SetTrigger(int _hash);
    void ResetTrigger(std::string_view _name) { ResetTrigger(StringToHash(_name)); }
    void ResetTrigger(int _hash);
    bool IsTriggerSet(std::string_view _name) const { return IsTriggerSet(StringToHash(_name)); }
    bool IsTriggerSet(int _hash) const;
    void SetFloat(std::string_view _name, float _value) { SetFloat(StringToHash(_name), _value); }
    void SetFloat(int _hash, float _value);
    float GetFloat(std::string_view _name) const { return GetFloat(StringToHash(_name)); }
    float GetFloat(int _hash) const;
    void SetInteger(std::string_view _name, int _value) { SetInteger(StringToHash(_name), _value); }
    void SetInteger(int _hash, int _value);
    int GetInteger(std::string_view _name) const { return GetInteger(StringToHash(_name)); }
    int GetInteger(int _hash) const;

    const std::deque<AnimatorCall>& calls() const { return m_Calls; }
    void ClearCalls() { m_Calls.clear(); }

protected:
    void OnFrame() override;
    void OnDisabled() override;

private:
    struct Value
    {
        eAnimatorParameter kind;
        float value;
    };
    void Store(eAnimatorParameter _kind, int _hash, float _value);
    float Read(eAnimatorParameter _kind, int _hash) const;
    void EndBob();

    std::unordered_map<int, Value> m_Values;
    std::deque<AnimatorCall> m_Calls;
    // Resting local height of the model while it bobs.
    std::optional<float> m_BobRest;
    float m_BobTime = 0.0f;
};

} // namespace Engine
