#pragma once

#include "support/InterfaceSceneTest.h"

#include "game/ObjectPicker.h"
#include "game/SelectableObject.h"
#include "game/interfaces/IInteractable.h"
#include "game/kit/GameLayers.h"
#include "game/scenes/ChapterView.h"

#include <engine/Component.h>
#include <engine/GameObject.h>
#include <engine/world/BoxCollider.h>
#include <engine/world/Camera.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <vector>

// Counts the Interact() calls it gets.
class TouchCounter : public Engine::Component, public QF::Game::Interfaces::IInteractable
{
public:
    int Count = 0;

    const Callback& OnInteracted() const override { return m_OnInteracted; }
    void SetOnInteracted(Callback _callback) override { m_OnInteracted = std::move(_callback); }
    void Interact() override
    {
        if (m_OnInteracted)
            m_OnInteracted();
        ++Count;
    }

private:
    Callback m_OnInteracted;
};

// "SceneUI" as the game builds it, plus a chapter view (cameras, drag-pan, picker, input controller) over a
// small test world of boxes built by the test. Taps go through Engine::Input only.
class WorldInputTest : public InterfaceSceneTest
{
protected:
    // The pan plane's height: the default view looks at (0, kViewHeight, 0).
    static constexpr float kViewHeight = 6.0f;

    void SetUp() override
    {
        InterfaceSceneTest::SetUp();
        LoadInterface();
    }

    // Loads the scene "World": the chapter view and what `_build` places, then lets the rig settle.
    void BuildWorld(const std::function<void()>& _build)
    {
        Build("World",
              [_build]
              {
                  QF::Game::Scenes::BuildChapterView(2 * kViewHeight, 1);
                  _build();
              });
        TapDriver::Wait(3);
    }

    // A box of edge `_size` on `_layer` with a collider; selectable ones log their events to m_Events.
    Engine::GameObject& AddBox(const std::string& _name, Engine::Vector3 _position, int _layer,
                               bool _selectable, float _size = 2.0f)
    {
        Engine::GameObject& box = *Engine::GameObject::Create(_name);
        box.SetLayer(_layer);
        box.transform().SetPosition(_position);
        box.transform().localScale = {_size, _size, _size};
        box.AddComponent<Engine::BoxCollider>();
        if (_selectable)
        {
            auto* selectable = box.AddComponent<QF::Game::SelectableObject>();
            m_Connections += selectable->OnSelect.Connect([this, _name] { m_Events.push_back("+" + _name); });
            m_Connections +=
                selectable->OnDeselect.Connect([this, _name] { m_Events.push_back("-" + _name); });
        }
        return box;
    }

    static Engine::Camera& MainCamera() { return *Engine::Camera::main(); }
    // Where a world point shows on the screen (pixels).
    static Engine::Vector2 ScreenOf(Engine::Vector3 _world)
    {
        const Engine::Vector3 screen = MainCamera().WorldToScreenPoint(_world);
        return {screen.x, screen.y};
    }
    static Engine::Vector2 ScreenOf(const std::string& _object)
    {
        return ScreenOf(TapDriver::FindObject(_object)->transform().position());
    }
    static QF::Game::ObjectPicker& Picker() { return *QF::Game::ObjectPicker::Instance(); }
    static std::string Selected()
    {
        const QF::Game::SelectableObject* selected = Picker().selectedObject.Get();
        return selected != nullptr ? selected->gameObject().name : std::string();
    }
    std::string Events() const { return fmt::format("{0}", fmt::join(m_Events, " ")); }

    std::vector<std::string> m_Events;
    Engine::Connections m_Connections;
};
