#pragma once

#include "engine/ui/UIBehaviour.h"

namespace Engine::UI
{

// Alpha and interaction switches for a subtree. Values combine with the enabled groups above up to (and
// including) the nearest one with ignoreParentGroups. Every change, and enabling or disabling the group,
// raises OnCanvasGroupChanged on the object and its descendants.
class CanvasGroup final : public UIBehaviour
{
public:
    float alpha() const { return m_Alpha; }
    void SetAlpha(float _alpha);
    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool _interactable);
    bool blocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool _blocks);
    bool ignoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool _ignore);

    // Combined values at an object (1 / true when no group applies).
    static float GetAlpha(const GameObject& _object);
    static bool IsInteractable(const GameObject& _object);
    static bool BlocksRaycasts(const GameObject& _object);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Changed();
    template <class T> void Set(T& _field, T _value)
    {
        if (_field == _value)
            return;
        _field = _value;
        Changed();
    }

    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

} // namespace Engine::UI
