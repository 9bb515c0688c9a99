#pragma once

#include "support/CaseName.h"
#include "support/EventsTestSupport.h"

#include "core/ui/Element/UIElement.h"

#include "engine/Scene.h"
#include "engine/fx/CanvasGroupAlphaStep.h"
#include "engine/fx/FeedbackPlayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

namespace UiComponentsTest
{

using Element = QF::UI::Core::Components::Element::UIElement;
using eVisibility = Element::eVisibility;
using EventsTest::FakeInput;

// What the callbacks and listeners of an element saw, in order: the per-call callbacks as "show start",
// "show complete", "hide start", "hide complete"; the persistent listeners by their event's name.
class Journal
{
public:
    std::vector<std::string> lines;

    Element::Action Note(std::string _line)
    {
        return [this, _line] { lines.push_back(_line); };
    }
    void Listen(Element& _element)
    {
        m_Connections += _element.ActionShowStart.Connect(Note("ActionShowStart"));
        m_Connections += _element.ActionShowComplete.Connect(Note("ActionShowComplete"));
        m_Connections += _element.ActionHideStart.Connect(Note("ActionHideStart"));
        m_Connections += _element.ActionHideComplete.Connect(Note("ActionHideComplete"));
    }
    void Show(Element& _element, bool _withFeedbacks)
    {
        _element.Show(Note("show start"), Note("show complete"), _withFeedbacks);
    }
    void Hide(Element& _element, bool _withFeedbacks)
    {
        _element.Hide(Note("hide start"), Note("hide complete"), _withFeedbacks);
    }

private:
    Engine::Connections m_Connections;
};

// The UI events fixture (an event system, an input module and an overlay canvas on a 540×960 screen) for the
// game's UI components.
class UiComponentsFixture : public EventsTest::EventsFixture
{
protected:
    // Runs `_build` inside a scene build, as the scene builders do: the components' hooks run once it
    // returns, so they see the fields it set.
    static void Build(const std::function<void()>& _build)
    {
        static int s_Builds = 0;
        const std::string name = fmt::format("ui-components-{0}", ++s_Builds);
        Engine::SceneManager::RegisterScene(name, [&](Engine::Scene&) { _build(); });
        Engine::SceneManager::LoadScene(name);
    }

    // A window show: the canvas group's alpha 0 → 1 over 0.2 s (12 frames).
    static Engine::FeedbackPlayer& AddShowPlayer(Engine::GameObject& _object, float _seconds = 0.2f)
    {
        _object.AddComponent<Engine::UI::CanvasGroup>();
        auto* player = _object.AddComponent<Engine::FeedbackPlayer>();
        player->InitializationMode = Engine::eInitializationMode::Script;
        auto& alpha = player->AddFeedback<Engine::CanvasGroupAlphaStep>();
        alpha.SetFeedbackDuration(_seconds);
        return *player;
    }

    // An object with a UI element of type T, its container and, when asked, a show player; built in a scene.
    template <class T>
    static T& MakeElement(Engine::GameObject* _parent, const std::string& _name,
                          const std::function<void(T&)>& _configure = {})
    {
        T* element = nullptr;
        Build(
            [&]
            {
                Engine::GameObject& object = MakeRect(_name, _parent, 100, 100, 200, 120).gameObject();
                object.AddComponent<Engine::UI::Image>();
                element = object.AddComponent<T>();
                element->Container = &MakeRect("Container", &object, 0, 0, 200, 120).gameObject();
                if (_configure)
                    _configure(*element);
            });
        return *element;
    }
};

} // namespace UiComponentsTest
