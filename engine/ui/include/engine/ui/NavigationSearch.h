#pragma once

#include "engine/Math.h"

#include <limits>

namespace Engine
{
class Component;
}

namespace Engine::UI
{

// `_direction` normalised; a length of 1e-5 or less gives zero.
Vector3 NavigationDirection(Vector3 _direction);
// Where a move from a control starts: the point where a ray from the centre of its rect along `_direction`
// (world, normalised) leaves the rect, in world space. Without a rect, the object's position.
Vector3 NavigationOrigin(const Component& _control, Vector3 _direction);
// The centre of a control's rect in world space; without a rect, the object's position.
Vector3 NavigationCentre(const Component& _control);

// The target of a navigation move among candidates offered one by one: the nearest in front, weighted
// toward the direction (dot / distance²); with wrap-around and nothing in front, the furthest behind
// (−dot × distance²). A candidate square across the direction (dot 0) is never taken. Ties keep the first
// offered.
template <class T> class NavigationSearch
{
public:
    NavigationSearch(Vector3 _origin, Vector3 _direction, bool _wrapAround)
        : m_Origin(_origin), m_Direction(_direction), m_WrapAround(_wrapAround)
    {
    }

    void Consider(T* _candidate, Vector3 _centre)
    {
        const Vector3 toCandidate = _centre - m_Origin;
        const float along = Vector3::Dot(m_Direction, toCandidate);
        const float distanceSquared = Vector3::Dot(toCandidate, toCandidate);
        if (m_WrapAround && along < 0.0f)
        {
            const float score = -along * distanceSquared;
            if (score > m_BestBehindScore)
            {
                m_BestBehindScore = score;
                m_BestBehind = _candidate;
            }
            return;
        }
        if (along <= 0.0f)
            return;
        const float score = along / distanceSquared;
        if (score > m_BestScore)
        {
            m_BestScore = score;
            m_Best = _candidate;
        }
    }

    T* Result() const { return (m_WrapAround && m_Best == nullptr) ? m_BestBehind : m_Best; }

private:
    Vector3 m_Origin;
    Vector3 m_Direction;
    bool m_WrapAround;
    float m_BestScore = -std::numeric_limits<float>::infinity();
    float m_BestBehindScore = -std::numeric_limits<float>::infinity();
    T* m_Best = nullptr;
    T* m_BestBehind = nullptr;
};

} // namespace Engine::UI
