/*
 * Lets the player pick a plane type for one structure from the stages of the current chapter. Each
 * show rebuilds the items from the stage rows. A pressed item hands its type to the popup, which
 * sets it on the structure; the item then hides the popup and updates the structure window's icon.
 * The popup's Structure handle has to be set before a press, as items reach the structure only
 * through it.
 */
#include "game/structures/UIStructurePlaneSelect.h"

#include "core/ui/Button/UIButton.h"
#include "game/structures/Structure.h"
#include "game/structures/UIStructureWindow.h"

#include <DB_Chapter.h>
#include <DB_Plane.h>
#include <DB_PlaneType.h>
#include <DB_PlayerProgress.h>
#include <DB_Stage.h>
#include <engine/GameObject.h>
#include <engine/ui/Image.h>

#include <vector>

namespace QF::Game::UI::Gameplay
{

void UIPlaneSelect::OnEnabled()
{
    if (auto* button = GetComponent<::QF::UI::Core::Components::Button::UIButton>())
        m_Connections += button->OnClickedEvent.Connect([this] { OnClick(); });
}

void UIPlaneSelect::Initialize(const std::shared_ptr<DB_PlaneType>& _planeType,
                               UIStructurePlaneSelect& _structurePlaneSelect)
{
    m_PlaneType = _planeType;
    m_StructurePlaneSelect = &_structurePlaneSelect;
    if (Engine::UI::Image* image = m_PlaneImage.Get(); image != nullptr && _planeType != nullptr)
        image->SetSprite(_planeType->DefaultIcon().Path);
}

void UIPlaneSelect::OnClick()
{
    UIStructurePlaneSelect* popup = m_StructurePlaneSelect.Get();
    if (popup == nullptr)
        return;
    popup->SelectPlane(m_PlaneType);
    popup->Hide({}, {}, false);
    // Comes after SelectPlane, so the new type is already set when the window updates its icon.
    const auto* structure = popup->Structure.Get();
    if (auto* window = structure != nullptr ? structure->structureWindow.Get() : nullptr)
        window->UpdateIcon();
}

void UIStructurePlaneSelect::Show(const Action& _actionStart, const Action& _actionComplete,
                                  bool _withFeedbacks)
{
    UIPopup::Show(_actionStart, _actionComplete, _withFeedbacks);
    CreateUIPlanes();
}

void UIStructurePlaneSelect::SelectPlane(const std::shared_ptr<DB_PlaneType>& _planeType)
{
    // Without a structure, or with one that has no bound row, the choice is dropped, though the
    // popup still hides.
    if (auto* structure = Structure.Get(); structure != nullptr && structure->BoundRow() != nullptr)
        structure->SetEffectPlaneType(_planeType);
}

void UIStructurePlaneSelect::CreateUIPlanes()
{
    Engine::GameObject* container = m_UIPlaneSelectContainer.Get();
    if (container == nullptr)
        return;
    // Collected first, because destroying children while walking children() could change the list
    // under the loop.
    std::vector<Engine::GameObject*> old;
    for (const auto& child : container->children())
        old.push_back(child.get());
    for (Engine::GameObject* child : old)
        Engine::GameObject::Destroy(child);
    const UIPlaneSelect* original = m_UIPlaneSelectPrefab.Get();
    const auto progress = DB_PlayerProgress::E_Default();
    const auto chapter =
        progress != nullptr ? Db::RowAs<DB_Chapter>(progress->CurrentChapter().ToRow()) : nullptr;
    // The old items are gone by now, so a missing prefab or chapter leaves the list empty.
    if (original == nullptr || chapter == nullptr)
        return;
    for (const auto& stage : chapter->FillStage())
    {
        const auto workers = stage->FillPlane();
        // A stage is represented by its first plane alone: with none, or with that one locked, it
        // adds no item.
        if (workers.empty() || workers.front()->IsLocked())
            continue;
        Engine::GameObject* item = Engine::GameObject::Instantiate(original->gameObject(), container);
        item->SetActive(true);
        // The component is there on the copy, since the prefab handle points to a UIPlaneSelect on
        // the copied object.
        item->GetComponent<UIPlaneSelect>()->Initialize(workers.front()->Type(), *this);
    }
}

} // namespace QF::Game::UI::Gameplay
