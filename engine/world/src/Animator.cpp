/*
 * Keeps animation parameters as floats keyed by a name's hash, and makes the first child object
 * hop while the moving parameter is true. Setters go through Store, which overwrites the value and
 * logs the call; getters go through Read, which checks the kind. OnFrame reads those same values,
 * so SetBool is what starts and ends the hop.
 */
#include "engine/world/Animator.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace Engine
{
namespace
{

constexpr std::uint32_t kFnvOffset = 2166136261u;
constexpr std::uint32_t kFnvPrime = 16777619u;

std::unordered_map<int, std::string>& HashedNames()
{
    static std::unordered_map<int, std::string> names;
    return names;
}

} // namespace

std::string_view AnimatorCall::name() const
{
    // The view points into the table, whose entries are never erased, so it outlasts this call.
    const auto& names = HashedNames();
    auto it = names.find(hash);
    return it != names.end() ? std::string_view(it->second) : std::string_view();
}

Animator::Animator(const Animator& _other) : Component(_other), m_Values(_other.m_Values) {}

int Animator::StringToHash(std::string_view _name)
{
    std::uint32_t hash = kFnvOffset;
    for (char c : _name)
    {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= kFnvPrime;
    }
    const int result = std::bit_cast<int>(hash);
    // The first name recorded for a hash stays; two names with equal hashes would also share one
    // parameter.
    HashedNames().try_emplace(result, _name);
    return result;
}

void Animator::Store(eAnimatorParameter _kind, int _hash, float _value)
{
    // The new kind replaces the old one: after SetFloat on a hash, GetBool on it gives false.
    m_Values[_hash] = {_kind, _value};
    m_Calls.push_back({_kind, _hash, _value});
    if (m_Calls.size() > kMaxRecordedCalls)
        m_Calls.pop_front();
}

float Animator::Read(eAnimatorParameter _kind, int _hash) const
{
    auto it = m_Values.find(_hash);
    return it != m_Values.end() && it->second.kind == _kind ? it->second.value : 0.0f;
}

void Animator::SetBool(int _hash, bool _value)
{
    Store(eAnimatorParameter::Bool, _hash, _value ? 1.0f : 0.0f);
}
bool Animator::GetBool(int _hash) const
{
    return Read(eAnimatorParameter::Bool, _hash) != 0.0f;
}
void Animator::SetTrigger(int _hash)
{
    Store(eAnimatorParameter::Trigger, _hash, 1.0f);
}
void Animator::ResetTrigger(int _hash)
{
    Store(eAnimatorParameter::Trigger, _hash, 0.0f);
}
bool Animator::IsTriggerSet(int _hash) const
{
    return Read(eAnimatorParameter::Trigger, _hash) != 0.0f;
}
void Animator::SetFloat(int _hash, float _value)
{
    Store(eAnimatorParameter::Float, _hash, _value);
}
float Animator::GetFloat(int _hash) const
{
    return Read(eAnimatorParameter::Float, _hash);
}
void Animator::SetInteger(int _hash, int _value)
{
    Store(eAnimatorParameter::Int, _hash, static_cast<float>(_value));
}
int Animator::GetInteger(int _hash) const
{
    return static_cast<int>(Read(eAnimatorParameter::Int, _hash));
}

void Animator::OnFrame()
{
    static const int movingHash = StringToHash(kMovingParameter);
    GameObject* model = gameObject().GetChild(0);
    if (model == nullptr || !GetBool(movingHash))
    {
        EndBob();
        return;
    }
    Vector3& local = model->transform().localPosition;
    // The rest height is captured once, before local.y is overwritten; time restarts at zero so
    // the hop begins from that height.
    if (!m_BobRest)
    {
        m_BobRest = local.y;
        m_BobTime = 0.0f;
    }
    m_BobTime += Time::deltaTime();
    // The absolute sine returns to zero every 1 / kBobFrequency seconds and peaks halfway between.
    local.y =
        *m_BobRest + kBobHeight * std::fabs(std::sin(std::numbers::pi_v<float> * kBobFrequency * m_BobTime));
}

void Animator::OnDisabled()
{
    EndBob();
}

// Restores only the height, and only after a bob has begun, so calling it on every idle frame
// leaves the model alone.
void Animator::EndBob()
{
    if (!m_BobRest)
        return;
    if (GameObject* model = gameObject().GetChild(0))
        model->transform().localPosition.y = *m_BobRest;
    m_BobRest.reset();
}

} // namespace Engine
