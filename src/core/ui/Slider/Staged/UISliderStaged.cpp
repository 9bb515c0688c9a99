/*
 * Moves a slider from stage to stage and changes the looks of the marks along it. Setup gathers or
 * creates the marks and sets the range; StartAdjusting only records a start and an end, and
 * OnLateFrame then writes the values in between. Each changed value comes back through the
 * slider's own event, is floored to a milestone and reaches UpdateStageMarkStates, which compares
 * it with the last milestone.
 */
#include "core/ui/Slider/Staged/UISliderStaged.h"

#include <engine/Application.h>
#include <engine/GameObject.h>
#include <engine/Time.h>
#include <engine/fx/FeedbackStep.h>

#include <algorithm>
#include <cmath>

namespace QF::UI::Core::Components::Slider::Staged
{

using eState = UISliderStagedMark::eState;

// Returns null for an index outside the list, so callers may pass lastActiveStage or the -1 that
// an empty list gives as its last index.
UISliderStagedMark* UISliderStaged::Mark(int _index) const
{
    return _index >= 0 && _index < MarkCount() ? Stages[static_cast<std::size_t>(_index)].Get() : nullptr;
}

std::pair<int, int> UISliderStaged::GetRelativeCurrentStageIndex(int _currentStageIndex) const
{
    const int count = MarkCount();
    // The count check also guards the division. With 5 marks, stage 12 gives position 2 on page 2;
    // stage 3 falls through to the plain return, which equals page 0.
    if (UseCachedStages && !DeletePastStages && count > 0 && _currentStageIndex >= count)
        return {_currentStageIndex % count, _currentStageIndex / count};
    return {_currentStageIndex, 0};
}

void UISliderStaged::Setup(int _currentStageIndex, int _stageLength)
{
    Stages.clear();
    if (Engine::GameObject* container = StageMarksContainer.Get())
        for (UISliderStagedMark* mark : container->GetComponentsInChildren<UISliderStagedMark>(false))
            Stages.emplace_back(mark);
    // Must be stored before CreateStageMarks, which reads it as the number of copies to make.
    stageLength = _stageLength;

    if (UseCachedStages)
    {
        CacheStages(_currentStageIndex);
        // Every mark goes back to the next look first, so a reused row carries no current or past
        // look over from an earlier run.
        for (const auto& mark : Stages)
            if (mark)
                mark->SetStatesVisibility(eState::Next, true);
        if (DeletePastStages)
        {
            // The first mark is the current stage here and the slider has nowhere to travel, so
            // the look is set directly.
            if (UISliderStagedMark* first = Mark(0))
                first->SetStatesVisibility(eState::Current, true);
        }
        else
            StartAdjusting(_currentStageIndex);
    }
    else
        CreateStageMarks();

    // Marks stand at the values 0 to count - 1: five marks give a maximum of 4.
    SetMaxValue(static_cast<float>(MarkCount() - 1));
}

void UISliderStaged::CacheStages(int _currentStageIndex)
{
    const int page = GetRelativeCurrentStageIndex(_currentStageIndex).second;
    const int first = DeletePastStages ? _currentStageIndex : 0;
    for (int i = 0; i < MarkCount(); ++i)
    {
        UISliderStagedMark* mark = Mark(i);
        if (mark == nullptr)
            continue;
        // With 5 marks, stage 12 is on page 2, so the marks are numbered 10 to 14. With
        // DeletePastStages the page is 0 and numbering starts at the stage itself: 12 to 16.
        mark->Setup(i + first + MarkCount() * page);
        if (mark->VisibilityState() == Element::UIElement::eVisibility::Hidden)
            mark->Show({}, {}, false);
    }
}

void UISliderStaged::CreateStageMarks()
{
    Engine::GameObject* container = StageMarksContainer.Get();
    UISliderStagedMark* original = StagedMarkTemplate.Get();
    if (!Engine::Application::isPlaying() || container == nullptr)
        return;
    // This includes marks that Setup has just gathered from the container, so created marks do not
    // mix with earlier ones.
    for (const auto& mark : Stages)
        if (mark)
            Engine::GameObject::Destroy(&mark->gameObject());
    Stages.clear();
    if (original == nullptr)
        return;
    for (int i = 0; i < stageLength; ++i)
    {
        Engine::GameObject* copy = Engine::GameObject::Instantiate(original->gameObject(), container);
        copy->SetActive(true);
        auto* mark = copy->GetComponent<UISliderStagedMark>();
        mark->Setup(i);
        mark->SetStatesVisibility(eState::Next, false);
        Stages.emplace_back(mark);
    }
}

void UISliderStaged::StartAdjusting(int _currentStageIndex)
{
    if (Stages.empty())
        return;
    const UISliderStagedMark* first = Mark(0);
    const UISliderStagedMark* last = Mark(MarkCount() - 1);
    // Marks numbered 0 to 4 asked for stage 5 are numbered again as 5 to 9; a stage already among
    // them needs no paging.
    if ((last != nullptr && last->StageIndex() < _currentStageIndex) ||
        (first != nullptr && first->StageIndex() > _currentStageIndex))
        CacheStages(_currentStageIndex);

    const std::int64_t end = DeletePastStages ? 0 : GetRelativeCurrentStageIndex(_currentStageIndex).first;
    if (!Engine::Application::isPlaying())
    {
        SetValue(static_cast<float>(end));
        return;
    }
    // Starts from the value held now, so a call during a move turns it towards the new end without
    // a jump back.
    startValue = value();
    endValue = end;
    elapsedTime = 0.0f;
    isSliderAdjusting = true;
}

void UISliderStaged::OnLateFrame()
{
    UISlider::OnLateFrame();
    if (!isSliderAdjusting)
        return;
    elapsedTime += Engine::Time::deltaTime();
    const float end = static_cast<float>(endValue);
    // A duration of zero or less counts as finished, which also avoids the division. Moving from 1
    // to 3 over 1 second stands at 1.5 after 0.25 seconds.
    const float progress =
        AdjustDuration > 0.0f ? std::clamp(elapsedTime / AdjustDuration, 0.0f, 1.0f) : 1.0f;
    SetValue(startValue + (end - startValue) * progress);
    if (elapsedTime >= AdjustDuration)
    {
        // Writes the exact end, which the interpolation may miss by a rounding error.
        SetValue(end);
        isSliderAdjusting = false;
    }
}

void UISliderStaged::OnEnabled()
{
    UISlider::OnEnabled();
    m_Connections += onValueChanged().Connect([this](float _value) { OnSliderValueChanged(_value); });
}

void UISliderStaged::OnSliderValueChanged(float _value)
{
    // Flooring means a mark counts as reached only when the value gets to it: 1.9 is still
    // milestone 1.
    if (!Stages.empty() && Engine::Application::isPlaying())
        UpdateStageMarkStates(static_cast<int>(std::floor(_value)));
}

void UISliderStaged::UpdateStageMarkStates(int _milestone)
{
    if (static_cast<float>(_milestone) < minValue() || static_cast<float>(_milestone) > maxValue() ||
        _milestone == lastActiveStage)
        return;
    if (_milestone > lastActiveStage)
    {
        // Without this flag the mark left behind keeps its current look when the slider moves
        // forward.
        if (AutoActivatePastStageMarks)
            if (UISliderStagedMark* left = Mark(lastActiveStage))
                left->SetStatesVisibility(eState::Past, true);
        if (UISliderStagedMark* reached = Mark(_milestone))
            reached->SetStatesVisibility(eState::Current, true);
    }
    else if (UISliderStagedMark* left = Mark(lastActiveStage))
        left->SetStatesVisibility(eState::Next, true);
    lastActiveStage = _milestone;
}

void UISliderStaged::OnCloned(const Engine::CloneMap& _map)
{
    // The copied handles are mapped to the clone's own marks; otherwise the clone would change the
    // looks of its source.
    UISlider::OnCloned(_map);
    for (auto& mark : Stages)
        Engine::RemapHandle(mark, _map);
}

} // namespace QF::UI::Core::Components::Slider::Staged
