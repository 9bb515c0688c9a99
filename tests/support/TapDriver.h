#pragma once

#include <engine/FrameLoop.h>
#include <engine/GameObject.h>
#include <engine/Input.h>
#include <engine/Scene.h>
#include <engine/Time.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/RectTransformUtility.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Clicks what a player clicks: finger 0 (or the left mouse button) through Engine::Input, at a screen point
// or at the middle of a named object's rectangle, frame by frame. It never calls a handler itself.
class TapDriver
{
public:
    enum class eVia
    {
        Touch,
        Mouse,
    };

    explicit TapDriver(eVia _via = eVia::Touch) : m_Via(_via) {}
    ~TapDriver() { Engine::FrameLoop::RemoveHook(m_Hook); }
    TapDriver(const TapDriver&) = delete;
    TapDriver& operator=(const TapDriver&) = delete;

    // Down in one frame, up in the next (two frames run).
    void Tap(Engine::Vector2 _screen)
    {
        Press(_screen, Engine::eTouchPhase::Began, true);
        Press(_screen, Engine::eTouchPhase::Ended, false);
        Wait(2);
    }
    // Down at `_screen` in the next frame and held there (one frame runs) until Release.
    void Hold(Engine::Vector2 _screen)
    {
        Press(_screen, Engine::eTouchPhase::Began, true);
        Wait(1);
    }
    // Up where the held finger is (one frame runs).
    void Release()
    {
        Press(m_Last, Engine::eTouchPhase::Ended, false);
        Wait(1);
    }
    // Taps the middle of the first active object of that name in the loaded scenes; false when there is none
    // or it has no rectangle on a canvas.
    bool TapObject(const std::string& _name)
    {
        const std::optional<Engine::Vector2> centre = CenterOf(_name);
        if (!centre)
            return false;
        Tap(*centre);
        return true;
    }
    // Down at `_from`, moved evenly to `_to` over `_frames` frames, up at `_to`.
    void Drag(Engine::Vector2 _from, Engine::Vector2 _to, int _frames)
    {
        Press(_from, Engine::eTouchPhase::Began, true);
        for (int i = 1; i <= _frames; ++i)
        {
            const float t = static_cast<float>(i) / static_cast<float>(_frames);
            Press(_from + (_to - _from) * t, Engine::eTouchPhase::Moved, true);
        }
        Press(_to, Engine::eTouchPhase::Ended, false);
        Wait(_frames + 2);
    }

    static void Wait(int _frames)
    {
        for (int i = 0; i < _frames; ++i)
            Engine::FrameLoop::RunFrame(Engine::kUnitsPerHeadlessFrame);
    }
    static void WaitSeconds(double _seconds) { Wait(static_cast<int>(_seconds * 60.0 + 0.5)); }
    // Runs frames until `_done` holds (true) or `_maxFrames` have run (false).
    static bool WaitUntil(const std::function<bool()>& _done, int _maxFrames)
    {
        for (int i = 0; i < _maxFrames; ++i)
        {
            if (_done())
                return true;
            Wait(1);
        }
        return _done();
    }

    // The first active object of that name in the loaded scenes, depth first in hierarchy order.
    static Engine::GameObject* FindObject(const std::string& _name)
    {
        for (int i = 0; i < Engine::SceneManager::sceneCount(); ++i)
            for (Engine::GameObject* root : Engine::SceneManager::GetSceneAt(i)->GetRootGameObjects())
                if (Engine::GameObject* found = FindBelow(*root, _name))
                    return found;
        return nullptr;
    }
    // The middle of the object's rectangle on the screen, as its canvas draws it.
    static std::optional<Engine::Vector2> CenterOf(const std::string& _name)
    {
        Engine::GameObject* object = FindObject(_name);
        auto* rect = object != nullptr ? object->GetComponent<Engine::UI::RectTransform>() : nullptr;
        Engine::UI::Canvas* canvas = object != nullptr ? Engine::UI::Canvas::Find(*object) : nullptr;
        if (rect == nullptr || canvas == nullptr)
            return std::nullopt;
        const Engine::UI::Rect screen =
            Engine::UI::RectTransformUtility::ScreenRect(*rect, canvas->eventCamera());
        return screen.center();
    }

private:
    static Engine::GameObject* FindBelow(Engine::GameObject& _object, const std::string& _name)
    {
        if (!_object.activeInHierarchy())
            return nullptr;
        if (_object.name == _name)
            return &_object;
        for (const auto& child : _object.children())
            if (Engine::GameObject* found = FindBelow(*child, _name))
                return found;
        return nullptr;
    }

    // The input hook, added again when a reset of the engine (a fixture's set-up) has dropped it.
    void EnsureHook()
    {
        if (m_Hook != 0 && Engine::FrameLoop::HasHook(m_Hook))
            return;
        m_Hook = Engine::FrameLoop::AddHook(Engine::eFramePhase::Input,
                                            [this]
                                            {
                                                if (!m_Pending.empty())
                                                {
                                                    m_Pending.front()();
                                                    m_Pending.erase(m_Pending.begin());
                                                }
                                            });
    }

    void Press(Engine::Vector2 _screen, Engine::eTouchPhase _phase, bool _down)
    {
        EnsureHook();
        m_Pending.push_back(
            [this, _screen, _phase, _down]
            {
                if (m_Via == eVia::Mouse)
                {
                    m_Last = _screen;
                    Engine::Input::SetMousePosition(_screen);
                    Engine::Input::SetMouseButton(0, _down);
                    return;
                }
                const Engine::Vector2 delta =
                    _phase == Engine::eTouchPhase::Began ? Engine::Vector2{} : _screen - m_Last;
                m_Last = _screen;
                Engine::Input::SetTouch({0, _screen, delta, _phase});
            });
    }

    eVia m_Via;
    int m_Hook = 0;
    Engine::Vector2 m_Last;
    // One input action a frame, in order.
    std::vector<std::function<void()>> m_Pending;
};
