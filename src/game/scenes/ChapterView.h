#pragma once

namespace QF::Game::Scenes
{

// The chapter scene's view and world input: the main camera with the rig's brain (the "MainCamera" row's
// object) and the world-UI camera riding on it ("WorldUICamera"), the drag-pan point and the default view
// following it with the pinch zoom, the camera controller, the tap picker and the input controller.
// `_worldHeight` is the height of the hotel the view pans over (world units from the ground); every one of
// the `_stageCount` stages gets the same zoom bounds.
void BuildChapterView(float _worldHeight, int _stageCount);

} // namespace QF::Game::Scenes
