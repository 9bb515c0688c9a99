#pragma once

#include "engine/fx/FeedbackStep.h"

namespace Engine
{

// Waits for its duration. Steps run in parallel, so by default a pause only lengthens the play; with Hold
// set, the steps played after it (below it forward, above it backward) start their delay when it ends.
class PauseStep final : public FeedbackStep
{
public:
    bool Hold = false;

    bool HoldsLaterSteps() const override { return Hold; }
    std::unique_ptr<FeedbackStep> Clone() const override { return std::make_unique<PauseStep>(*this); }
};

} // namespace Engine
