/*
 * Prepares the scene the character tests start from and assembles walkers in code. AddWalker wires
 * a character, its movement, a path agent and an animator together; AddWorker builds on it and
 * binds a Plane to a table row. Both take the movement type as a parameter, so the same test can
 * run with different movements.
 */
#pragma once

#include "game/scenes/ChapterSceneTest.h"

#include "game/characters/Character.h"
#include "game/characters/CharacterMovement.h"
#include "game/characters/Plane.h"
#include "game/elevator/ElevatorManager.h"

#include <MB_Plane.h>
#include <engine/GameObject.h>
#include <engine/world/Animator.h>
#include <engine/world/PathAgent.h>

#include <string>

// Chapter1's scene with the elevator manager filled by its builder, and walkers put on its floors.
class CharacterSceneTest : public ChapterSceneTest
{
protected:
    using Character = QF::Game::Components::Characters::Character;
    using CharacterMovement = QF::Game::Components::Characters::CharacterMovement;
    using ElevatorManager = QF::Game::Components::Elevator::ElevatorManager;
    using Plane = QF::Game::Components::Characters::Planes::Plane;

    // The elevator manager is built before the chapter is loaded, and Elevator() needs it to
    // exist. The log is cleared last, so lines from loading cannot satisfy a test's check on it.
    void SetUp() override
    {
        ChapterSceneTest::SetUp();
        Build("Elevator", [] { Engine::GameObject::Create("Elevator")->AddComponent<ElevatorManager>(); });
        LoadChapter(0);
        m_Log.Lines.clear();
    }

    static ElevatorManager& Elevator() { return *ElevatorManager::Instance(); }

    // A character `C` at `_position` with a path agent, an animator and a movement `M`.
    template <class C = Character, class M = CharacterMovement>
    static M& AddWalker(Engine::Vector3 _position, const std::string& _name = "Walker")
    {
        Engine::GameObject& object = *Engine::GameObject::Create(_name);
        // Placed first, so the components are added to an object that already stands there.
        object.transform().SetPosition(_position);
        C& character = *object.AddComponent<C>();
        auto& movement = *object.AddComponent<M>();
        movement.pathAgent = object.AddComponent<Engine::PathAgent>();
        character.CharacterMovement = &movement;
        character.Animator = object.AddComponent<Engine::Animator>();
        return movement;
    }
    // A worker bound to its Plane row.
    template <class M = CharacterMovement>
    static M& AddWorker(const std::string& _row, Engine::Vector3 _position = {})
    {
        // The object is named after the row. The row must exist, because the result of GetEntity
        // is dereferenced below.
        M& movement = AddWalker<Plane, M>(_position, _row);
        auto& binding = *movement.gameObject().template AddComponent<MB_Plane>();
        binding.BindTo(*DB_Plane::GetEntity(_row));
        movement.gameObject().template GetComponent<Plane>()->PlaneData = &binding;
        return movement;
    }
};
