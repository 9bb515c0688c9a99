#pragma once

#include "core/ui/Element/UIElement.h"

#include <cstdint>

namespace QF::UI::Core::Components::Pagination
{

// One page of a pagination; a subclass fills it in Setup, at every show with OnShow.
class UIPaginationPage : public Element::UIElement
{
public:
    enum class eSetupType : std::int32_t
    {
        Manual = 0,
        OnShow = 1,
    };

    eSetupType SetupType = eSetupType::Manual;

    virtual void Setup() {}

    using UIElement::Show;
    void Show(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks) override;
};

} // namespace QF::UI::Core::Components::Pagination
