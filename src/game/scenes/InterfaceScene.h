#pragma once

#include <span>
#include <string_view>

namespace Engine
{
class Scene;
}

namespace QF::UI::Core::Components::Element
{
class UIElement;
}

namespace QF::Game::Scenes
{

// "SceneUI": the event system, the camera canvas of every screen and popup (1080x1920 reference), the top
// layer and the UI manager.
void BuildInterfaceScene(Engine::Scene& _scene);

// Every real window of "SceneUI", by the name of its type, with how to reach its one instance.
struct InterfaceWindow
{
    std::string_view Name;
    bool IsPopup = false;
    ::QF::UI::Core::Components::Element::UIElement* (*Instance)() = nullptr;
};
std::span<const InterfaceWindow> InterfaceWindows();
// The window of that type name, or nullptr.
const InterfaceWindow* FindInterfaceWindow(std::string_view _name);

} // namespace QF::Game::Scenes
