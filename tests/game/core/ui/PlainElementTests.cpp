/*
 * Checks that eight element types start hidden and become visible on Show as the base element
 * does, then tests what three components add: a formatted amount, text objects spawned from a
 * template, and two animations that exclude each other. The shared check is one parameterised test
 * over a table of factories, one per type. The other tests use the common fixture, fill in a
 * component's fields while it is being built and then call it directly.
 */
#include "UiComponentsTestSupport.h"

#include "core/ui/Alert/UIAlert.h"
#include "core/ui/Alert/UIAlert_CautionAirport.h"
#include "core/ui/Alert/UIRevenue.h"
#include "core/ui/Frame/UIFrame.h"
#include "core/ui/Label/UILabel.h"
#include "core/ui/Toast/UIToast.h"
#include "game/ui/UIElementBasic.h"
#include "game/ui/gameplay/CautionUI.h"
#include "game/ui/shared/UILabelBasic.h"

#include "engine/fx/LocalScaleStep.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <ostream>

namespace UiComponentsTest
{
namespace
{

using TestSupport::PrintTo;

namespace Components = QF::UI::Core::Components;

struct PlainCase
{
    const char* name;
    // Points at one instantiation of the fixture's factory. A value-parameterised test cannot take
    // a type, so the type is fixed in the function and the element comes back behind its base
    // reference.
    Element& (*make)(Engine::GameObject* _canvas);
};

class PlainElementFixture : public UiComponentsFixture
{
public:
    // Static, so its address fits the plain function pointer in the case table, and public, so the
    // table outside the class can name it.
    template <class T> static Element& Make(Engine::GameObject* _canvas)
    {
        return MakeElement<T>(_canvas, "Element");
    }
};

class PlainElements : public PlainElementFixture, public ::testing::WithParamInterface<PlainCase>
{
};

TEST_P(PlainElements, StartHiddenAndShowLikeAnyElement)
{
    Element& element = GetParam().make(canvas);
    EXPECT_EQ(element.VisibilityState(), eVisibility::Hidden);
    EXPECT_TRUE(element.FeedbacksActive);
    EXPECT_FALSE(element.Container->activeSelf());
    // No frame is stepped after this call, so the state and the container must both switch inside
    // it.
    element.Show(true);
    EXPECT_TRUE(element.IsVisible());
    EXPECT_TRUE(element.Container->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    UIElement, PlainElements,
    ::testing::Values(PlainCase{"UIFrame", &PlainElementFixture::Make<Components::Frame::UIFrame>},
                      PlainCase{"UILabel", &PlainElementFixture::Make<Components::Label::UILabel>},
                      PlainCase{"UIToast", &PlainElementFixture::Make<Components::Toast::UIToast>},
                      PlainCase{"UIAlert", &PlainElementFixture::Make<Components::Alert::UIAlert>},
                      PlainCase{"UIAlert_CautionAirport",
                                &PlainElementFixture::Make<Components::Alert::UIAlert_CautionAirport>},
                      PlainCase{"UIRevenue", &PlainElementFixture::Make<Components::Alert::UIRevenue>},
                      PlainCase{"UILabelBasic",
                                &PlainElementFixture::Make<QF::Game::UI::Shared::UILabelBasic>},
                      PlainCase{"UIElementBasic", &PlainElementFixture::Make<QF::Game::UI::UIElementBasic>}),
    TestSupport::CaseName());

TEST_F(UiComponentsFixture, RevenueTextIsADollarSignAndTheAmount)
{
    auto& revenue =
        MakeElement<Components::Alert::UIRevenue>(canvas, "Revenue",
                                                  [](Components::Alert::UIRevenue& _r)
                                                  {
                                                      _r.m_RevenueText =
                                                          MakeRect("Text", _r.Container.Get(), 0, 0, 100, 40)
                                                              .gameObject()
                                                              .AddComponent<Engine::UI::Text>();
                                                  });
    // The amount arrives already shortened, as a string; the component just puts the dollar sign
    // in front.
    revenue.SetRevenueText("1.5K");
    EXPECT_EQ(revenue.m_RevenueText->text(), "$1.5K");
}

TEST_F(UiComponentsFixture, CautionAlertMakesItsTextUnderItself)
{
    Engine::GameObject* textTemplate = Engine::GameObject::CreateTemplate("CautionText");
    auto& alert = MakeElement<Components::Alert::UIAlert_CautionAirport>(
        canvas, "Caution",
        [&](Components::Alert::UIAlert_CautionAirport& _a) { _a.m_UICautionTextTemplate = textTemplate; });
    // Counted first because the alert may already have children. With 1 before, the two calls must
    // leave 3, and the first new text sits at index 1.
    const int children = alert.gameObject().childCount();
    alert.Interact();
    alert.Interact();
    EXPECT_EQ(alert.gameObject().childCount(), children + 2);
    EXPECT_EQ(alert.gameObject().GetChild(children)->name, "CautionText");
}

TEST_F(UiComponentsFixture, CautionSignStopsOneAnimationBeforePlayingTheOther)
{
    QF::Game::UI::Gameplay::CautionUI* caution = nullptr;
    Build(
        [&]
        {
            Engine::GameObject& object = MakeRect("Caution", canvas, 0, 0, 100, 100).gameObject();
            caution = object.AddComponent<QF::Game::UI::Gameplay::CautionUI>();
            // The loop runs over the addresses of the two handles, so each gets its own player.
            // The 1 second step leaves the show animation time to run when Hide comes.
            for (Engine::Handle<Engine::FeedbackPlayer>* player : {&caution->m_ShowFB, &caution->m_HideFB})
            {
                auto* made = object.AddComponent<Engine::FeedbackPlayer>();
                made->AddFeedback<Engine::LocalScaleStep>().SetFeedbackDuration(1.0f);
                *player = made;
            }
        });
    caution->Show();
    EXPECT_TRUE(caution->m_ShowFB->IsPlaying());
    // Called in the same frame as Show, so a show player at rest means that Hide stopped it, not
    // that its animation ran out.
    caution->Hide();
    EXPECT_FALSE(caution->m_ShowFB->IsPlaying());
    EXPECT_TRUE(caution->m_HideFB->IsPlaying());
}

} // namespace
} // namespace UiComponentsTest
