/*
 * Runs the ready-made feedback steps through a FeedbackPlayer and checks what they write to their
 * targets or send to the haptics and audio devices. Tween steps are evaluated directly at a
 * normalised time after the player has been initialised, while the set-active, haptic, sound and
 * target-search tests play the player and advance frames where time matters. Haptics and Audio are
 * global: both keep a history and pass calls on to a device that a test may plug in. The recording
 * devices live on a test's stack, so the test unplugs them before it ends.
 */
#include "FxTestSupport.h"

#include "engine/fx/AnchoredPositionStep.h"
#include "engine/fx/CanvasGroupAlphaStep.h"
#include "engine/fx/GraphicColorStep.h"
#include "engine/fx/HapticStep.h"
#include "engine/fx/LocalScaleStep.h"
#include "engine/fx/RotationStep.h"
#include "engine/fx/SetActiveStep.h"
#include "engine/fx/SoundStep.h"
#include "engine/ui/Image.h"
#include "support/CaseName.h"

#include <functional>
#include <string>

namespace FxTests
{
namespace
{

// A UI object with a canvas group, an image and a player.
struct StepTarget : PlayerRig
{
    RectTransform* rect = nullptr;
    Image* image = nullptr;

    StepTarget() : PlayerRig("Target")
    {
        rect = object->GetComponent<RectTransform>();
        image = object->AddComponent<Image>();
        // The test calls Initialization itself, after the case has set the object's resting
        // values, so those are what the step takes as initial.
        player->InitializationMode = eInitializationMode::Script;
    }
    Transform& transform() const { return rect->transform(); }
};

struct TweenCase
{
    const char* name;
    std::function<FeedbackStep&(StepTarget&)> make; // adds and configures the step; sets the initial values
    float normalizedTime;
    std::function<std::vector<float>(const StepTarget&)> read;
    std::vector<float> expected;
};

using TestSupport::PrintTo;

// Adds a step with a linear curve, so that the expected value is a plain blend of From and To at
// the normalised time.
template <class T> T& Linear(StepTarget& _t)
{
    T& step = _t.player->AddFeedback<T>();
    step.Curve = Tween::FromEase(eEase::Linear);
    return step;
}

std::vector<float> ReadAlpha(const StepTarget& _t)
{
    return {_t.group->alpha()};
}
std::vector<float> ReadScale(const StepTarget& _t)
{
    const Vector3 s = _t.transform().localScale;
    return {s.x, s.y, s.z};
}
std::vector<float> ReadAnchored(const StepTarget& _t)
{
    return {_t.rect->anchoredPosition().x, _t.rect->anchoredPosition().y};
}
std::vector<float> ReadColor(const StepTarget& _t)
{
    const Color c = _t.image->color();
    return {c.r, c.g, c.b, c.a};
}

// Target is left unset in these cases, so the step finds it on the player's object. Fields a case
// leaves alone keep the step's defaults: alpha and scale run from 0 to 1. The default curve
// matches 3t² − 2t³, which at t = 0.25 is 0.1875 − 0.03125 = 0.15625.
const TweenCase kTweenCases[] = {
    {.name = "AlphaMiddle",
     .make = [](StepTarget& _t) -> FeedbackStep& { return Linear<CanvasGroupAlphaStep>(_t); },
     .normalizedTime = 0.5f,
     .read = ReadAlpha,
     .expected = {0.5f}},
    {.name = "AlphaOverBackOvershoots",
     .make = [](StepTarget& _t) -> FeedbackStep&
     {
         auto& s = Linear<CanvasGroupAlphaStep>(_t);
         // At t = 0.5 this ease gives 1 + 2.70158·(−0.5)³ + 1.70158·(−0.5)² = 1.0876975, and the
         // group must keep an alpha above 1 rather than clamp it.
         s.Curve = Tween::FromEase(eEase::OutBack);
         return s;
     },
     .normalizedTime = 0.5f,
     .read = ReadAlpha,
     .expected = {1.0876975f}},
    {.name = "ScaleOnTheDefaultCurve",
     .make = [](StepTarget& _t) -> FeedbackStep& { return _t.player->AddFeedback<LocalScaleStep>(); },
     .normalizedTime = 0.25f,
     .read = ReadScale,
     .expected = {0.15625f, 0.15625f, 0.15625f}},
    {.name = "ScaleRelativeAddsToTheInitialScale",
     .make = [](StepTarget& _t) -> FeedbackStep&
     {
         // Set before the player is initialised, as the relative offsets are added to the scale
         // found then: 2 + (1, 0, −1) = (3, 2, 1) at the end.
         _t.transform().localScale = Vector3{2, 2, 2};
         auto& s = Linear<LocalScaleStep>(_t);
         s.Mode = eTweenValueMode::Relative;
         s.From = Vector3::zero();
         s.To = Vector3{1, 0, -1};
         return s;
     },
     .normalizedTime = 1.0f,
     .read = ReadScale,
     .expected = {3, 2, 1}},
    {.name = "AnchoredAbsolute",
     .make = [](StepTarget& _t) -> FeedbackStep&
     {
         auto& s = Linear<AnchoredPositionStep>(_t);
         s.To = Vector2{100, -50};
         return s;
     },
     .normalizedTime = 0.5f,
     .read = ReadAnchored,
     .expected = {50, -25}},
    {.name = "AnchoredRelativeStartsFromTheRestingPlace",
     .make = [](StepTarget& _t) -> FeedbackStep&
     {
         _t.rect->SetAnchoredPosition({10, 10});
         auto& s = Linear<AnchoredPositionStep>(_t);
         s.Mode = eTweenValueMode::Relative;
         // At time 0 just From counts: (10, 10) + (−20, 0) = (−10, 10).
         s.From = Vector2{-20, 0};
         s.To = Vector2{5, 5};
         return s;
     },
     .normalizedTime = 0.0f,
     .read = ReadAnchored,
     .expected = {-10, 10}},
    {.name = "RotationTurnsOnEulerAngles",
     .make = [](StepTarget& _t) -> FeedbackStep&
     {
         auto& s = Linear<RotationStep>(_t);
         s.To = Vector3{0, 0, 90};
         return s;
     },
     .normalizedTime = 0.5f,
     .read = [](const StepTarget& _t) { return std::vector<float>{_t.transform().localEulerAngles().z}; },
     .expected = {45}},
    {.name = "ColorAbsolute",
     .make = [](StepTarget& _t) -> FeedbackStep&
     {
         auto& s = Linear<GraphicColorStep>(_t);
         s.From = Color{1, 0, 0, 1};
         s.To = Color{0, 0, 1, 0};
         return s;
     },
     .normalizedTime = 0.5f,
     .read = ReadColor,
     .expected = {0.5f, 0, 0.5f, 0.5f}},
    {.name = "ColorRelativeTintsTheInitialColour",
     .make = [](StepTarget& _t) -> FeedbackStep&
     {
         _t.image->SetColor(Color{1, 0.5f, 0.5f, 1});
         auto& s = Linear<GraphicColorStep>(_t);
         s.Mode = eTweenValueMode::Relative;
         // A relative colour multiplies channel by channel: (1, 0.5, 0.5, 1) × (0, 1, 1, 0.5) =
         // (0, 0.5, 0.5, 0.5).
         s.To = Color{0, 1, 1, 0.5f};
         return s;
     },
     .normalizedTime = 1.0f,
     .read = ReadColor,
     .expected = {0, 0.5f, 0.5f, 0.5f}},
};

class StockTweenSteps : public FxTest, public ::testing::WithParamInterface<TweenCase>
{
};

TEST_P(StockTweenSteps, WriteTheirTargetAtANormalisedTime)
{
    const TweenCase& c = GetParam();
    StepTarget target;
    FeedbackStep& step = c.make(target);
    target.player->Initialization();
    step.Evaluate(c.normalizedTime);
    const std::vector<float> actual = c.read(target);
    // Stops here on a size mismatch, since the loop indexes both lists by the same number.
    ASSERT_EQ(actual.size(), c.expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], c.expected[i], kEps) << "component " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, StockTweenSteps, ::testing::ValuesIn(kTweenCases), TestSupport::CaseName());

using StockSteps = FxTest;

TEST_F(StockSteps, EmptyTargetsAreFoundOnTheOwnerAndInitialValuesRestored)
{
    GameObject& host = RectTransform::CreateObject("Host").gameObject();
    GameObject& child = RectTransform::CreateObject("Child", &host).gameObject();
    // The group sits on the child, so the alpha step has to search below the host to find it.
    auto& group = *child.AddComponent<CanvasGroup>();
    group.SetAlpha(0.3f);
    host.transform().localScale = Vector3{4, 4, 4};
    auto& player = *host.AddComponent<FeedbackPlayer>();
    auto& alpha = player.AddFeedback<CanvasGroupAlphaStep>();
    auto& scale = player.AddFeedback<LocalScaleStep>();
    auto& active = player.AddFeedback<SetActiveStep>();
    // With both ends false, a step that fell back on its owner would switch the host off; the
    // later activeSelf check would show it.
    active.From = active.To = false;

    player.PlayFeedbacks();
    EXPECT_EQ(alpha.Target.Get(), &group) << "found below the owner";
    EXPECT_EQ(scale.Target.Get(), &host) << "an object step takes the owner's object";
    EXPECT_EQ(active.Target.Get(), nullptr) << "the set-active step never searches";
    // Twelve frames, 0.2 s, are enough for the alpha step's default duration to run out.
    Step(12);
    EXPECT_EQ(group.alpha(), 1.0f);
    EXPECT_TRUE(host.activeSelf());
    player.RestoreInitialValues();
    EXPECT_NEAR(group.alpha(), 0.3f, kEps);
    ExpectNear(host.transform().localScale, Vector3{4, 4, 4}, "restored scale");
}

struct ActiveCase
{
    const char* name;
    eFeedbackDirection direction;
    bool startsActive;
    int frames;
    bool expected;
};

// From inactive to active, 0.2 s (12 frames): the switch happens when the step ends.
const ActiveCase kActiveCases[] = {
    {.name = "ForwardAtThePlay",
     .direction = eFeedbackDirection::TopToBottom,
     .startsActive = false,
     .frames = 0,
     .expected = false},
    {.name = "ForwardBeforeTheEnd",
     .direction = eFeedbackDirection::TopToBottom,
     .startsActive = false,
     .frames = 11,
     .expected = false},
    {.name = "ForwardAtTheEnd",
     .direction = eFeedbackDirection::TopToBottom,
     .startsActive = false,
     .frames = 12,
     .expected = true},
    {.name = "BackwardBeforeTheEnd",
     .direction = eFeedbackDirection::BottomToTop,
     .startsActive = true,
     .frames = 11,
     .expected = true},
    {.name = "BackwardAtTheEnd",
     .direction = eFeedbackDirection::BottomToTop,
     .startsActive = true,
     .frames = 12,
     .expected = false},
};

class StockSetActive : public FxTest, public ::testing::WithParamInterface<ActiveCase>
{
};

TEST_P(StockSetActive, SwitchesWhenTheStepEnds)
{
    const ActiveCase& c = GetParam();
    GameObject& target = *GameObject::Create("Target");
    target.SetActive(c.startsActive);
    // The player sits on an object of its own, so switching the target off doesn't touch the
    // object that runs the steps.
    auto& player = *GameObject::Create("Host")->AddComponent<FeedbackPlayer>();
    auto& step = player.AddFeedback<SetActiveStep>();
    step.Target = &target;
    step.SetFeedbackDuration(0.2f);
    // Backward, the step ends at its From value, inactive, so those cases start active to make the
    // switch visible.
    player.Direction = c.direction;
    player.PlayFeedbacks();
    Step(c.frames);
    EXPECT_EQ(target.activeSelf(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StockSetActive, ::testing::ValuesIn(kActiveCases), TestSupport::CaseName());

// Keeps the presets in the order the device received them, apart from the history that Haptics
// keeps itself.
class RecordingHaptics final : public IHapticsDevice
{
public:
    void Play(eHapticPreset _preset) override { played.push_back(_preset); }
    std::vector<eHapticPreset> played;
};

// Notes clip and volume and drops the pitch, which the tests read from Audio's own history. Clip
// names are copied into strings because a string_view doesn't own its characters.
class RecordingAudio final : public IAudioOutput
{
public:
    void PlayOneShot(std::string_view _clip, float _volume, float /*_pitch*/) override
    {
        played.push_back({std::string(_clip), _volume});
    }
    void PlayMusic(std::string_view _clip, float _volume) override
    {
        music.push_back({std::string(_clip), _volume});
    }
    // Stopping empties the list, so music holds what has been started since the last stop.
    void StopMusic() override { music.clear(); }
    std::vector<std::pair<std::string, float>> played;
    std::vector<std::pair<std::string, float>> music;
};

TEST_F(StockSteps, HapticStepsFollowTheGlobalSwitchAndReachTheDevice)
{
    auto& player = *GameObject::Create("Host")->AddComponent<FeedbackPlayer>();
    player.AddFeedback<HapticStep>().Preset = eHapticPreset::Heavy;
    player.AddFeedback<HapticStep>(); // light by default

    player.PlayFeedbacks();
    EXPECT_EQ(Haptics::History(), (std::vector<eHapticPreset>{eHapticPreset::Heavy, eHapticPreset::Light}));

    // With the switch off neither the player's steps nor a direct Play is recorded, so the history
    // stays at two.
    Haptics::SetHapticsEnabled(false);
    player.PlayFeedbacks();
    Haptics::Play(eHapticPreset::Failure);
    EXPECT_EQ(Haptics::History().size(), 2u) << "nothing passes the switch when it is off";

    RecordingHaptics device;
    Haptics::SetDevice(&device);
    Haptics::SetHapticsEnabled(true);
    player.Direction = eFeedbackDirection::BottomToTop;
    player.PlayFeedbacks();
    EXPECT_EQ(device.played, (std::vector<eHapticPreset>{eHapticPreset::Light, eHapticPreset::Heavy}))
        << "backward plays the list from the bottom";
    // Haptics was given a pointer to this local device, so it is cleared before the device goes
    // out of scope.
    Haptics::SetDevice(nullptr);
}

TEST_F(StockSteps, SoundStepsPlayTheirClipAtVolumeTimesIntensity)
{
    auto& player = *GameObject::Create("Host")->AddComponent<FeedbackPlayer>();
    auto& coin = player.AddFeedback<SoundStep>();
    coin.Clip = "Coin";
    coin.Volume = 0.8f;
    coin.Pitch = 1.2f;
    player.AddFeedback<SoundStep>(); // no clip: silent
    RecordingAudio output;
    Audio::SetOutput(&output);

    // The first play gives 0.8 × 0.5 = 0.4; the second, 0.8 × 4 = 3.2, is clamped to 1. The step
    // without a clip adds no entry, so two plays give two.
    player.PlayFeedbacks(Vector3::zero(), 0.5f);
    player.PlayFeedbacks(Vector3::zero(), 4.0f);
    ASSERT_EQ(Audio::History().size(), 2u);
    EXPECT_EQ(Audio::History()[0], (AudioCall{"Coin", 0.4f, 1.2f}));
    EXPECT_EQ(Audio::History()[1].Volume, 1.0f) << "clamped";
    EXPECT_EQ(output.played.size(), 2u);
    player.SkipToTheEnd();
    EXPECT_EQ(Audio::History().size(), 2u) << "a skip plays no sound";

    player.Direction = eFeedbackDirection::BottomToTop;
    player.PlayFeedbacks();
    EXPECT_EQ(Audio::History().size(), 3u) << "a backward play sounds too by default";
    // Forward only from here: the backward play leaves the count at three and the next forward
    // play raises it to four.
    coin.PlayBackward = false;
    player.PlayFeedbacks();
    EXPECT_EQ(Audio::History().size(), 3u) << "unless the step is forward only";
    player.Direction = eFeedbackDirection::TopToBottom;
    player.PlayFeedbacks();
    EXPECT_EQ(Audio::History().size(), 4u);
    Audio::SetOutput(nullptr);
}

TEST_F(StockSteps, MusicIsRecordedAsALoopAndReachesTheOutput)
{
    RecordingAudio output;
    Audio::SetOutput(&output);
    Audio::PlayMusic("Calm", 0.5f);
    ASSERT_EQ(Audio::History().size(), 1u);
    EXPECT_EQ(Audio::History()[0], (AudioCall{"Calm", 0.5f, 1.0f, true}));
    EXPECT_EQ(output.music, (std::vector<std::pair<std::string, float>>{{"Calm", 0.5f}}));
    Audio::StopMusic();
    EXPECT_TRUE(output.music.empty());
    // From here the history grows without an output; a total of two also shows that StopMusic
    // records no entry.
    Audio::SetOutput(nullptr);
    Audio::PlayMusic("Calm");
    EXPECT_EQ(Audio::History().size(), 2u) << "recorded without an output";
}

} // namespace
} // namespace FxTests
