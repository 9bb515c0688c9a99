#pragma once

class DB_Stage;

namespace Engine
{
class GameObject;
}

namespace QF::Game::Components::Characters::Planes
{
class MainPlane;
}

namespace QF::Game::Kit
{
class ChapterLayout;
}

namespace QF::Game::Components::Characters
{

// The chapter's workers as scene objects: body on a hoverboard, path agent, movement, brain with its three
// steps, job tracker, progress circle, particles and the tap collider on the worker's own object.
namespace ChapterWorkers
{

// One worker per Plane row of the stage, under a "Workers" group of `_stage`, at its place in the layout;
// a locked one is hidden until its stage starts. A row missing from the layout is logged and left out.
void BuildStageWorkers(Engine::GameObject& _stage, const DB_Stage& _row, const Kit::ChapterLayout& _layout);
// The player's own worker under `_parent` (outside every stage), at the layout's place, inactive until the
// game screen shows its inventory button.
Planes::MainPlane& BuildMainWorker(Engine::GameObject& _parent, const Kit::ChapterLayout& _layout);

} // namespace ChapterWorkers

} // namespace QF::Game::Components::Characters
