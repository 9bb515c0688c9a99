/*
 * Shows new text in a label through its typewriter effect, and can put the initial text back.
 * Initialisation looks the effect up on the label's object, so the label must be set by then.
 * Playing goes through the effect, while skipping and restoring write to the label directly.
 */
#include "core/customfeedbacks/TypeWriterFeedback.h"

#include <engine/GameObject.h>
#include <engine/fx/TypewriterEffect.h>
#include <engine/ui/Text.h>

namespace QF::Core::CustomFeedbacks
{

// The typewriter handle and the remembered text are not copied, so a clone needs its own
// initialisation before it can type.
TypeWriterFeedback::TypeWriterFeedback(const TypeWriterFeedback& _other)
    : FeedbackStep(_other), TargetText(_other.TargetText), InitialText(_other.InitialText),
      NewText(_other.NewText)
{
}

std::unique_ptr<Engine::FeedbackStep> TypeWriterFeedback::Clone() const
{
    return std::make_unique<TypeWriterFeedback>(*this);
}

void TypeWriterFeedback::OnCloned(const Engine::CloneMap& _map)
{
    Engine::RemapHandle(TargetText, _map);
}

void TypeWriterFeedback::AutomateTargetAcquisition()
{
    if (!TargetText)
        TargetText = FindAutomatedTarget<Engine::UI::Text>();
}

void TypeWriterFeedback::CustomInitialization(Engine::FeedbackPlayer& /*_owner*/)
{
    Engine::UI::Text* label = TargetText.Get();
    typewriter = label != nullptr ? label->gameObject().GetComponent<Engine::TypewriterEffect>() : nullptr;
    if (Engine::TypewriterEffect* effect = typewriter.Get())
        effect->StartTypingOnShow = true;
}

void TypeWriterFeedback::CustomPlay(Engine::Vector3 /*_position*/, float /*_intensity*/)
{
    // Checked first, so a refused play leaves the text remembered for a restore as it was.
    if (!FeedbackTypeAuthorized || !TargetText)
        return;
    // A restore uses this copy, so a later edit of InitialText takes effect at the next play or
    // skip.
    _initialText = InitialText;
    if (Engine::TypewriterEffect* effect = typewriter.Get())
        effect->ShowText(NewText);
}

void TypeWriterFeedback::CustomRestoreInitialValues()
{
    if (Engine::UI::Text* label = TargetText.Get())
        label->SetText(_initialText);
}

void TypeWriterFeedback::CustomSkipToTheEnd(Engine::Vector3 /*_position*/, float /*_intensity*/)
{
    if (Engine::UI::Text* label = TargetText.Get())
    {
        _initialText = InitialText;
        label->SetText(NewText);
    }
}

} // namespace QF::Core::CustomFeedbacks
