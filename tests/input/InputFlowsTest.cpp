/*
 * Drives the input windows' forward and back steps without a screen, through a scripted host that
 * records shown and hidden forms, status reports and questions. Tests fill form texts and options,
 * call Forward or Back with the window in use, and check the window returned, the host's events
 * and the design state copied from the forms. Forward returns the same window when it refuses. The
 * window just before the layout window proposes a layout and asks the host before replacing one
 * the engineer chose.
 */
#include "FlowTestContext.h"

#include "core/ModuleRSVErr.h"
#include "input/InputFlows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using InputChain::InputWindow;
using InputFlows::Back;
using InputFlows::Forward;

/// Presses the forward buttons from the tank-kind window up to the layout window.
void forwardToLayout(AppContext &ctx)
{
    // Activates the first window before the first Forward, as showing it would.
    InputWindow w = InputWindow::FormTipoElev;
    InputFlows::ActivateWindow(ctx, w);
    // Each Forward must move on. Returning the same window means it refused, and the input error's
    // message is reported.
    while (w != InputWindow::FormPosicaoAs) {
        const InputWindow next = Forward(ctx, w);
        ASSERT_NE(next, w) << "refused: " << ctx.state.inputError.message;
        w = next;
    }
}

TEST(InputChainFlow, BuriedTankGoesThroughTheSoilWindow)
{
    FlowTestContext t; // the tank-kind window starts with the buried tank chosen
    forwardToLayout(*t.ctx);
    const std::vector<std::string> shown{ "FormDadosGeometricos", "FormPosTampa",
                                          "FormDadosEnterrada", "FormPosicaoAs" };
    // The buried chain shows four windows in order and hides each window it leaves, the tank-kind
    // window included.
    EXPECT_EQ(t.host.eventsStartingWith("ShowForm "), shown);
    const std::vector<std::string> hidden{ "FormTipoElev", "FormDadosGeometricos", "FormPosTampa",
                                           "FormDadosEnterrada" };
    EXPECT_EQ(t.host.eventsStartingWith("HideForm "), hidden);

    const DesignState &s = t.ctx->state;
    // Values copied from the default forms as each forward button is pressed; calcState shows the
    // buried kind with no layout part yet.
    EXPECT_EQ(s.calcState, 20);
    EXPECT_EQ(s.widthA, 2.79f);
    EXPECT_EQ(s.lidLiveLoad, -50.0f);
    EXPECT_EQ(s.buryHeightHt, 1.52f);
    EXPECT_EQ(s.soilFrictionAngle, 28);
    // The geometry's forward button starts every calculation from the minimum thickness.
    EXPECT_EQ(s.thicknessEp, 0.1f);
    // Proposed from the geometry defaults.
    EXPECT_EQ(t.ctx->forms.FormPosicaoAs.state("OptionDuasDir"), 1);

    // Cleared so the back checks below see only their own events.
    t.host.clear();
    // Back retraces the buried chain through the soil window.
    EXPECT_EQ(Back(*t.ctx, InputWindow::FormPosicaoAs), InputWindow::FormDadosEnterrada);
    EXPECT_EQ(Back(*t.ctx, InputWindow::FormDadosEnterrada), InputWindow::FormPosTampa);
}

TEST(InputChainFlow, ElevatedTankSkipsTheSoilWindow)
{
    FlowTestContext t;
    FormModel &kind = t.ctx->forms.FormTipoElev;
    kind.setState("OptionElevada", 1);
    kind.setState("OptionEnterrada", 0);
    // A tall tank, so the proposal is not the default one.
    t.ctx->forms.FormDadosGeometricos.setText("Text_a", "1");
    t.ctx->forms.FormDadosGeometricos.setText("Text_b", "1");
    t.ctx->forms.FormDadosGeometricos.setText("Text_h", "2");
    t.ctx->forms.FormDadosGeometricos.setText("Text_hn", "1.5");
    // Lid values small enough for a 1 by 1 tank, so the lid window lets the chain pass.
    t.ctx->forms.FormPosTampa.setText("Text_X", "0.5");
    t.ctx->forms.FormPosTampa.setText("Text_Y", "0.5");
    t.ctx->forms.FormPosTampa.setText("Text_Lx", "0.2");
    t.ctx->forms.FormPosTampa.setText("Text_Ly", "0.2");
    forwardToLayout(*t.ctx);
    // Three windows only: the buried-tank window is skipped.
    const std::vector<std::string> shown{ "FormDadosGeometricos", "FormPosTampa", "FormPosicaoAs" };
    EXPECT_EQ(t.host.eventsStartingWith("ShowForm "), shown);
    EXPECT_EQ(t.ctx->state.calcState, 10);
    EXPECT_EQ(t.ctx->forms.FormPosicaoAs.state("OptionHorizontal"), 1);

    t.host.clear();
    // Back from the layout window goes straight to the lid window.
    EXPECT_EQ(Back(*t.ctx, InputWindow::FormPosicaoAs), InputWindow::FormPosTampa);
    EXPECT_EQ(t.host.eventsStartingWith("ShowForm "), std::vector<std::string>{ "FormPosTampa" });
}

TEST(InputChainFlow, BrokenLimitBlocksTheForwardButtonUntilCorrected)
{
    FlowTestContext t;
    AppContext &ctx = *t.ctx;
    ASSERT_EQ(Forward(ctx, InputWindow::FormTipoElev), InputWindow::FormDadosGeometricos);
    FormModel &geometry = ctx.forms.FormDadosGeometricos;
    // b = 3 breaks a geometry limit. The check sets input error 4 and disables the forward button.
    geometry.setText("Text_b", "3");
    ModuleRSVErr::CheckGeometryWindow(ctx);
    ASSERT_EQ(ctx.state.inputError.code, 4);
    EXPECT_EQ(geometry.state("butarw_2"), 0);

    t.host.clear();
    // A refused Forward returns its own window, shows or hides nothing and copies no field into
    // the state.
    EXPECT_EQ(Forward(ctx, InputWindow::FormDadosGeometricos), InputWindow::FormDadosGeometricos);
    EXPECT_TRUE(t.host.events.empty());
    EXPECT_EQ(ctx.state.widthA, 0.0f) << "nothing copied while the limit is broken";

    // 2.5 is within the limit. The check must run again to re-enable the button before Forward is
    // accepted.
    geometry.setText("Text_b", "2.5");
    ModuleRSVErr::CheckGeometryWindow(ctx);
    EXPECT_EQ(Forward(ctx, InputWindow::FormDadosGeometricos), InputWindow::FormPosTampa);
    EXPECT_EQ(ctx.state.lengthB, 2.5f);
}

TEST(InputChainFlow, ActivationChecksTheWindowShown)
{
    // A geometry made smaller after the lid was filled: the lid's base points no longer fit,
    // which its activation reports (Lx before Ly) and which keeps the chain at the lid.
    FlowTestContext t;
    AppContext &ctx = *t.ctx;
    // The sides shrink to 1.2 while the lid keeps its defaults, so the lid's base points no longer
    // fit.
    ctx.forms.FormDadosGeometricos.setText("Text_a", "1.2");
    ctx.forms.FormDadosGeometricos.setText("Text_b", "1.2");
    ASSERT_EQ(Forward(ctx, InputWindow::FormTipoElev), InputWindow::FormDadosGeometricos);
    ASSERT_EQ(Forward(ctx, InputWindow::FormDadosGeometricos), InputWindow::FormPosTampa);
    // The lid window's activation during Forward sets error 14 and disables its forward button, so
    // the next Forward stays on the lid.
    EXPECT_EQ(ctx.state.inputError.code, 14);
    EXPECT_EQ(ctx.forms.FormPosTampa.state("butarw_2"), 0);
    EXPECT_EQ(Forward(ctx, InputWindow::FormPosTampa), InputWindow::FormPosTampa);
}

TEST(InputChainFlow, GeometryBackClearsTheStatusAndResetsThicknesses)
{
    FlowTestContext t;
    AppContext &ctx = *t.ctx;
    ctx.forms.FormDadosGeometricos.setText("Text_b", "3");
    ASSERT_EQ(Forward(ctx, InputWindow::FormTipoElev), InputWindow::FormDadosGeometricos);
    ASSERT_EQ(ctx.state.inputError.code, 4);
    // The thickness is moved off its minimum so that the reset below can be seen.
    ctx.state.thicknessEp = 0.3f;

    // Back from the geometry window clears the input error, resets ep to 0.1 and reports the
    // cleared status to the host.
    EXPECT_EQ(Back(ctx, InputWindow::FormDadosGeometricos), InputWindow::FormTipoElev);
    EXPECT_EQ(ctx.state.inputError, noError);
    EXPECT_EQ(ctx.state.thicknessEp, 0.1f);
    ASSERT_FALSE(t.host.statuses.empty());
    EXPECT_EQ(t.host.statuses.back(), noError);
}

TEST(InputChainFlow, BackFromTheResultsRemovesTheLayoutAndKeepsTheChoice)
{
    FlowTestContext t;
    AppContext &ctx = *t.ctx;
    // 3020 is kind 20 plus a layout part. Back from the results leaves 20, resets the thickness
    // and keeps the vertical option checked.
    ctx.state.calcState = 3020;
    ctx.state.thicknessEp = 0.25f;
    InputChain::ChooseLayout(ctx.forms.FormPosicaoAs, kVerticalLayout);

    EXPECT_EQ(Back(ctx, InputWindow::FormResultados), InputWindow::FormPosicaoAs);
    EXPECT_EQ(ctx.state.calcState, 20);
    EXPECT_EQ(ctx.state.thicknessEp, 0.1f);
    EXPECT_EQ(ctx.forms.FormPosicaoAs.state("OptionVertical"), 1);
    // Exactly these two events, in this order.
    const std::vector<std::string> events{ "HideForm FormResultados", "ShowForm FormPosicaoAs" };
    EXPECT_EQ(t.host.events, events);
}

TEST(InputChainFlow, AProposalThatWouldReplaceTheEngineersLayoutAsksFirst)
{
    // The window whose forward button proposes the layout: the lid window for an elevated
    // tank, the buried-tank window for a buried one.
    for (const bool buried : { false, true }) {
        SCOPED_TRACE(buried ? "buried" : "elevated");
        FlowTestContext t;
        AppContext &ctx = *t.ctx;
        ctx.forms.FormTipoElev.setState("OptionElevada", buried ? 0 : 1);
        ctx.forms.FormTipoElev.setState("OptionEnterrada", buried ? 1 : 0);
        const InputWindow proposer = buried ? InputWindow::FormDadosEnterrada
                                            : InputWindow::FormPosTampa;
        FormModel &layout = ctx.forms.FormPosicaoAs;
        FormModel &geometry = ctx.forms.FormDadosGeometricos;
        // Back, then Forward from the proposing window, which makes the proposal again.
        const auto again = [&] {
            // Back from the layout window to the proposing one, then on again.
            EXPECT_EQ(Back(ctx, InputWindow::FormPosicaoAs), proposer);
            return Forward(ctx, proposer);
        };
        const auto chosen = [&] { return InputChain::ChosenLayout(layout).code; };

        // The first proposal, and the way in again with nothing changed, ask nothing.
        forwardToLayout(ctx);
        EXPECT_EQ(chosen(), kTwoWayLayout);
        // Nothing has changed, so the proposal matches the current layout and no message is shown.
        EXPECT_EQ(again(), InputWindow::FormPosicaoAs);
        EXPECT_TRUE(t.host.messages.empty());

        // The engineer's own choice: asked before it is replaced; No keeps it and goes on.
        InputChain::ChooseLayout(layout, kVerticalLayout);
        // The one scripted answer to the question that the engineer's vertical choice now raises.
        t.host.answers = { UiHost::No };
        EXPECT_EQ(again(), InputWindow::FormPosicaoAs);
        EXPECT_EQ(chosen(), kVerticalLayout);
        ASSERT_EQ(t.host.messages.size(), 1u);
        const ScriptedUiHost::Message &m = t.host.messages[0];
        EXPECT_EQ(m.title, "ATENÇÃO!");
        EXPECT_EQ(m.buttons, UiHost::Buttons::YesNo);
        // The question names both layouts by caption and says what No does.
        EXPECT_EQ(m.text,
                  std::string(InputFlows::kReplaceLayoutQuestion)
                          + "\n\nEscolhida: Caixa D'água Armada Verticalmente\nProposta: Caixa "
                            "D'água Armada em Duas Direções\n\nDeseja usar a posição proposta? "
                            "(Não mantém a posição escolhida.)");
        // Yes takes the proposal, which then stands without further questions.
        t.host.answers = { UiHost::Yes };
        // Yes takes the proposal. The next pass asks nothing, so the message count stays at 2.
        EXPECT_EQ(again(), InputWindow::FormPosicaoAs);
        EXPECT_EQ(chosen(), kTwoWayLayout);
        EXPECT_EQ(again(), InputWindow::FormPosicaoAs);
        EXPECT_EQ(t.host.messages.size(), 2u);

        // A choice that the new proposal happens to match is kept silently, and is still
        // the engineer's when the proposal moves away from it again.
        InputChain::ChooseLayout(layout, kVerticalLayout);
        // 8, 6, 2 proposes vertical (2h = 4 < a), which is the engineer's choice, so no question
        // is asked.
        geometry.setText("Text_a", "8");
        geometry.setText("Text_b", "6");
        geometry.setText("Text_h", "2");
        geometry.setText("Text_hn", "1.5");
        // Activated before Forward, as showing it would, so the chain can walk on to the proposing
        // window.
        InputFlows::ActivateWindow(ctx, InputWindow::FormDadosGeometricos);
        ASSERT_EQ(Forward(ctx, InputWindow::FormDadosGeometricos), InputWindow::FormPosTampa);
        if (buried) {
            ASSERT_EQ(Forward(ctx, InputWindow::FormPosTampa), proposer);
        }
        ASSERT_EQ(Forward(ctx, proposer), InputWindow::FormPosicaoAs);
        EXPECT_EQ(chosen(), kVerticalLayout);
        EXPECT_EQ(t.host.messages.size(), 2u);
        // Back to the defaults, which propose two-way. The kept vertical still counts as the
        // engineer's, so the proposal asks, and No keeps vertical.
        geometry.setText("Text_a", "2.79");
        geometry.setText("Text_b", "2.56");
        geometry.setText("Text_h", "2.61");
        InputFlows::ActivateWindow(ctx, InputWindow::FormDadosGeometricos);
        ASSERT_EQ(Forward(ctx, InputWindow::FormDadosGeometricos), InputWindow::FormPosTampa);
        if (buried) {
            ASSERT_EQ(Forward(ctx, InputWindow::FormPosTampa), proposer);
        }
        t.host.answers = { UiHost::No };
        ASSERT_EQ(Forward(ctx, proposer), InputWindow::FormPosicaoAs);
        EXPECT_EQ(chosen(), kVerticalLayout);
        EXPECT_EQ(t.host.messages.size(), 3u);

        // Without a screen nobody can be asked: the proposal is taken, as designed.
        ctx.setUi(nullptr);
        EXPECT_EQ(again(), InputWindow::FormPosicaoAs);
        EXPECT_EQ(chosen(), kTwoWayLayout);
        ctx.setUi(&t.host);
    }
}

TEST(InputChainFlow, ClearingTheGroundWaterBoxReadsAsNoGroundWater)
{
    FlowTestContext t;
    AppContext &ctx = *t.ctx;
    FormModel &buried = ctx.forms.FormDadosEnterrada;
    // Unchecking the box and running its click handler hides and empties Texthna without setting
    // an input error.
    buried.setState("Checkhna", 0);
    InputFlows::Checkhna_Click(ctx);
    EXPECT_FALSE(buried.visible("Texthna"));
    EXPECT_EQ(buried.text("Texthna"), "");
    EXPECT_EQ(ctx.state.inputError, noError);

    // The empty box is copied as a ground-water level of 0.
    forwardToLayout(ctx);
    EXPECT_EQ(ctx.state.waterTableHna, 0.0f);
}

} // namespace
