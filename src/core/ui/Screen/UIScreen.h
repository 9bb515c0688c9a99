/*
 * Ties a window's life cycle to its safe area. Creation registers the instance, Init switches the
 * area on or off, and showing the screen, enabling it or a banner event brings the banner band up
 * to date through UpdateSafeArea, which leaves the height to WindowBanner. Each override runs the
 * base element's step first.
 */
#pragma once

#include "core/ui/Element/UIElement.h"
#include "core/ui/Screen/UISafeArea.h"
#include "core/ui/Screen/WindowBanner.h"
#include "core/ui/Screen/WindowInstance.h"

#include <engine/Application.h>
#include <engine/GameObject.h>
#include <engine/Log.h>

namespace QF::UI::Core::Components::Screen
{

// A full screen: one instance per screen type T, reached through T::Instance(), opened and closed with Show
// and Hide. Its content stays inside the device's safe area, raised by the banner band while an ad banner is
// loaded.
template <class T> class UIScreen : public Element::UIElement, public WindowInstance<T>
{
public:
    // Scene settings.
    bool SafeZoneActive = true;
    // Also read on enable: when clear at that moment, banner events are not followed until the
    // next enable.
    bool UpdateSafeAreaOnBannerLoaded = true;
    Engine::Handle<Engine::GameObject> BackgroundContainer;
    Engine::Handle<Engine::GameObject> OverlayContainer;
    Engine::Handle<Engine::GameObject> ContentContainer;
    Engine::Handle<UISafeArea> SafeArea;

    using Element::UIElement::Show;
    void Show(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks) override
    {
        Element::UIElement::Show(_actionStart, _actionComplete, _withFeedbacks);
        UpdateSafeArea();
    }

    void Init() override
    {
        Element::UIElement::Init();
        if (UISafeArea* area = SafeArea.Get())
        {
            // With SafeZoneActive clear the area component is disabled, and Apply sets its band to
            // zero.
            area->SetEnabled(SafeZoneActive);
            UpdateSafeArea();
        }
    }

    // The cast needs T to derive from UIScreen<T>, as in class Name : UIScreen<Name>.
    virtual void InitializeSingleton() { WindowInstance<T>::Register(static_cast<T*>(this)); }

    virtual void UpdateSafeArea()
    {
        UISafeArea* area = SafeArea.Get();
        // Init skips a missing area silently, but Show and the banner events do not check, so it
        // is reported here.
        if (area == nullptr)
        {
            Engine::Debug::LogError(" SafeArea is null for " + gameObject().name +
                                    ". Cannot update safe area.");
            return;
        }
        WindowBanner::Apply(*area, UpdateSafeAreaOnBannerLoaded, SafeZoneActive);
    }

    virtual void RestoreDefaultSafeArea() { WindowBanner::Restore(SafeArea.Get()); }

protected:
    void OnCreated() override
    {
        Element::UIElement::OnCreated();
        InitializeSingleton();
    }

    void OnEnabled() override
    {
        Element::UIElement::OnEnabled();
        // Follow also updates once right away, which picks up a banner loaded while the screen was
        // disabled.
        WindowBanner::Follow(
            m_Connections, UpdateSafeAreaOnBannerLoaded, [this] { UpdateSafeArea(); },
            [this] { RestoreDefaultSafeArea(); });
    }
};

} // namespace QF::UI::Core::Components::Screen
