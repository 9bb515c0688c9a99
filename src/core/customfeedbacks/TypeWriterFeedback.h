#pragma once

#include <engine/Object.h>
#include <engine/fx/FeedbackStep.h>

#include <memory>
#include <string>

namespace Engine
{
class TypewriterEffect;
}

namespace Engine::UI
{
class Text;
}

namespace QF::Core::CustomFeedbacks
{

// Has the typewriter effect of a text label type NewText into it.
class TypeWriterFeedback final : public Engine::FeedbackStep
{
public:
    static constexpr const char* kDefaultNewText = "Hello World";

    // Allows every step of this kind to play.
    static inline bool FeedbackTypeAuthorized = true;

    TypeWriterFeedback() = default;
    TypeWriterFeedback(const TypeWriterFeedback& _other);

    std::unique_ptr<Engine::FeedbackStep> Clone() const override;

    Engine::Handle<Engine::UI::Text> TargetText;
    // What a restore writes back.
    std::string InitialText;
    std::string NewText = kDefaultNewText;

    bool HasAutomatedTargetAcquisition() const override { return true; }
    void OnCloned(const Engine::CloneMap& _map) override;

    Engine::TypewriterEffect* Typewriter() const { return typewriter.Get(); }

protected:
    void AutomateTargetAcquisition() override;
    void CustomInitialization(Engine::FeedbackPlayer& _owner) override;
    void CustomPlay(Engine::Vector3 _position, float _intensity) override;
    void CustomRestoreInitialValues() override;
    void CustomSkipToTheEnd(Engine::Vector3 _position, float _intensity) override;

private:
    std::string _initialText;
    // The label's typewriter, found at initialisation.
    Engine::Handle<Engine::TypewriterEffect> typewriter;
};

} // namespace QF::Core::CustomFeedbacks
