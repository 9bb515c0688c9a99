#pragma once

#include "core/ui/Button/UIButton.h"
#include "core/ui/Element/UIElement.h"
#include "core/ui/Screen/UISafeArea.h"
#include "core/ui/Screen/WindowBanner.h"
#include "core/ui/Screen/WindowInstance.h"

#include <engine/Application.h>
#include <engine/Cancellation.h>
#include <engine/GameObject.h>
#include <engine/Scheduler.h>
#include <engine/Task.h>
#include <engine/fx/Haptics.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/world/UIElementFingerDown.h>

#include <cstdint>

namespace QF::UI::Core::Components::Popup
{

// A popup: one instance per popup type T, reached through T::Instance(). A closeable popup closes from its
// close button, shown closeButtonDelay seconds of game time after it opens, or from a finger down on its
// dimmed background once that button is shown (with a light haptic tick). Its content stays inside the
// device's safe area, raised by the banner band while an ad banner is loaded. Each popup prepares its data in
// Initialize.
template <class T> class UIPopup : public Element::UIElement, public WindowInstance<T>
{
public:
    // Scene settings.
    bool safeZoneActive = true;
    bool updateSafeAreaOnBannerLoaded = true;
    Engine::Handle<UISafeArea> safeArea;
    bool isCloseable = true;
    float closeButtonDelay = 0.5f;
    Engine::Handle<Button::UIButton> buttonClose;
    Engine::Handle<Engine::UI::Image> imgBackground;
    Engine::Handle<Engine::UI::RectTransform> contentContainer;
    // Whether a background tap closes the popup now.
    bool isCloseActive = false;

    virtual void Initialize() = 0;

    using Element::UIElement::Show;
    void Show(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks) override
    {
        Element::UIElement::Show(_actionStart, _actionComplete, _withFeedbacks);
        if (isCloseable)
        {
            if (closeButtonDelay > 0.0f)
            {
                isCloseActive = false;
                if (Button::UIButton* button = buttonClose.Get())
                    button->Hide({}, {}, false);
                // One unlock per popup: a later show restarts it, so an earlier opening never unlocks early.
                StopRoutine(m_UnlockRoutine);
                m_UnlockRoutine = StartRoutine(DOUnlockClose(_withFeedbacks));
            }
            else
            {
                if (Button::UIButton* button = buttonClose.Get())
                    button->Show({}, {}, true);
                isCloseActive = true;
            }
        }
        UpdateSafeArea();
    }

    virtual Engine::Task<void> DOUnlockClose(bool _withFeedbacks)
    {
        co_await Engine::Scheduler::WaitForSeconds(closeButtonDelay, GetDisableCancellationToken());
        if (Button::UIButton* button = buttonClose.Get())
            button->Show({}, {}, _withFeedbacks);
        isCloseActive = true;
    }

    virtual void OnButtonCloseClick() { Hide({}, {}, false); }

    virtual void OnClickBackground(Engine::Finger& /*_finger*/)
    {
        if (!isCloseActive)
            return;
        Engine::Haptics::Play(Engine::eHapticPreset::Light);
        OnButtonCloseClick();
    }

    void Init() override
    {
        Element::UIElement::Init();
        if (UISafeArea* area = safeArea.Get())
        {
            area->SetEnabled(safeZoneActive);
            UpdateSafeArea();
        }
    }

    virtual void InitializeSingleton() { WindowInstance<T>::Register(static_cast<T*>(this)); }

    virtual void UpdateSafeArea()
    {
        if (UISafeArea* area = safeArea.Get())
            WindowBanner::Apply(*area, updateSafeAreaOnBannerLoaded, safeZoneActive);
    }

    virtual void RestoreDefaultSafeArea() { WindowBanner::Restore(safeArea.Get()); }

protected:
    void OnCreated() override
    {
        Element::UIElement::OnCreated();
        InitializeSingleton();
    }

    // The close listeners live for each enabled period, so a popup whose object was switched off and on
    // again still closes.
    void OnEnabled() override
    {
        Element::UIElement::OnEnabled();
        if (isCloseable)
        {
            if (Button::UIButton* button = buttonClose.Get())
                m_Connections += button->OnClickedEvent.Connect([this] { OnButtonCloseClick(); });
            if (Engine::UI::Image* background = imgBackground.Get())
                if (auto* finger = background->template GetComponent<Engine::UIElementFingerDown>())
                    m_Connections +=
                        finger->OnFinger.Connect([this](Engine::Finger& _f) { OnClickBackground(_f); });
        }
        WindowBanner::Follow(
            m_Connections, updateSafeAreaOnBannerLoaded, [this] { UpdateSafeArea(); },
            [this] { RestoreDefaultSafeArea(); });
    }

    void OnDisabled() override
    {
        Element::UIElement::OnDisabled();
        m_UnlockRoutine = 0;
    }

private:
    std::uint64_t m_UnlockRoutine = 0;
};

} // namespace QF::UI::Core::Components::Popup
