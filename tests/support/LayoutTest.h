#pragma once

#include "GameWorldTest.h"

#include <engine/FrameLoop.h>
#include <engine/GameObject.h>
#include <engine/Input.h>
#include <engine/Time.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/RectTransform.h>

#include <string>

// The game world with an overlay canvas on the 1080×1920 reference screen (one canvas unit per pixel),
// stepped with headless frames: the canvas update runs the queued layout rebuilds of each frame.
class LayoutTest : public GameWorldTest
{
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        Engine::Screen::SetSize(1080, 1920);
        Engine::UI::RectTransform& rect = Engine::UI::RectTransform::CreateObject("Canvas");
        rect.gameObject().AddComponent<Engine::UI::Canvas>();
        Engine::UI::Canvas::ForceUpdateCanvases();
        canvas = &rect.gameObject();
    }
    void TearDown() override
    {
        GameWorldTest::TearDown();
        Engine::Screen::SetSize(540, 960);
    }

    static void Step(int _frames = 1)
    {
        for (int i = 0; i < _frames; ++i)
            Engine::FrameLoop::RunFrame(Engine::kUnitsPerHeadlessFrame);
    }

    // A rect of `_size` centred in its parent (the canvas when none is given).
    Engine::UI::RectTransform& MakeRect(const std::string& _name, Engine::Vector2 _size,
                                        Engine::GameObject* _parent = nullptr)
    {
        Engine::UI::RectTransform& rect =
            Engine::UI::RectTransform::CreateObject(_name, _parent != nullptr ? _parent : canvas);
        rect.SetSizeDelta(_size);
        return rect;
    }

    Engine::GameObject* canvas = nullptr;
};
