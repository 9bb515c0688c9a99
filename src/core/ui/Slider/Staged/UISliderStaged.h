#pragma once

#include "core/ui/Slider/Staged/UISliderStagedMark.h"
#include "core/ui/Slider/UISlider.h"

#include <engine/Object.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace Engine
{
class Transform;
}

namespace QF::UI::Core::Components::Slider::Staged
{

// A slider whose positions are stages, each shown by a mark in its current, next or past look; the slider
// moves to the current stage over AdjustDuration in the late frame and the marks follow its value.
//
// With cached stages the marks already under the container are reused and paged over a longer run: N marks
// show the stages of page current div N, the slider standing at current mod N; with DeletePastStages the
// first mark is always the current stage and the slider stays at 0.
class UISliderStaged : public UISlider
{
public:
    static constexpr float kDefaultAdjustDuration = 1.0f;

    // Scene settings.
    bool UseCachedStages = false;
    bool DeletePastStages = false;
    bool AutoActivatePastStageMarks = false;
    float AdjustDuration = kDefaultAdjustDuration; // seconds of game time
    Engine::Handle<Engine::GameObject> StageMarksContainer;
    // The template of a created mark.
    Engine::Handle<UISliderStagedMark> StagedMarkTemplate;

    // The marks, in order.
    std::vector<Engine::Handle<UISliderStagedMark>> Stages;

    bool IsSliderAdjusting() const { return isSliderAdjusting; }
    int LastActiveStage() const { return lastActiveStage; }
    int StageLength() const { return stageLength; }

    // Builds the marks for a run of `_stageLength` stages and moves to `_currentStageIndex`.
    virtual void Setup(int _currentStageIndex, int _stageLength);
    // Numbers the cached marks for the page of `_currentStageIndex`.
    virtual void CacheStages(int _currentStageIndex);
    // Replaces the marks by stageLength new ones from the template.
    virtual void CreateStageMarks();
    // Moves to another current stage, paging again when it lies outside the marks.
    virtual void StartAdjusting(int _currentStageIndex);
    // The marks' looks after the value reached `_milestone`.
    virtual void UpdateStageMarkStates(int _milestone);

    // (position on the page, page) of a stage.
    std::pair<int, int> GetRelativeCurrentStageIndex(int _currentStageIndex) const;

protected:
    void OnEnabled() override;
    void OnLateFrame() override;
    void OnCloned(const Engine::CloneMap& _map) override;

private:
    void OnSliderValueChanged(float _value);
    UISliderStagedMark* Mark(int _index) const;
    int MarkCount() const { return static_cast<int>(Stages.size()); }

    bool isSliderAdjusting = false;
    float startValue = 0.0f;
    std::int64_t endValue = 0;
    float elapsedTime = 0.0f;
    int lastActiveStage = 0;
    int stageLength = 0;
};

} // namespace QF::UI::Core::Components::Slider::Staged
